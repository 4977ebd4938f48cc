/*
 * Feeds MuteWatcher a front application and sound devices and checks what it writes into AppState.
 * The front application comes from a fake moved by hand or from a real X11 source under Xvfb and
 * openbox, and the recording and output tests talk to a PulseServer. A test builds a watcher,
 * calls start with the state, changes the input and reads the state back. The fake's signals
 * arrive within the call, so their effect is checked on the next line; news from another process
 * comes through the event loop and is waited for with a timeout.
 */
#include "app/MuteWatcher.h"

#include "ControllerFakes.h"
#include "app/AppState.h"
#include "app/AudioController.h"
#include "adapters/pulse/AudioDevices.h"
#include "adapters/pulse/PulseOutput.h"
#include "engine/SoundEngine.h"
#include "platform/FrontmostApp.h"
#include "platform/SecureInput.h"
#include "support/FakeClock.h"
#include "support/pulse/PulseServer.h"
#include "support/OwnDataFolders.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"
#include "support/x11/Openbox.h"
#include "support/x11/XClient.h"

#include <QProcess>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tacta {
namespace {

// A front application that the test moves by hand.
class ManualFront final : public FrontmostApp {
public:
    std::optional<QString> current() const override
    {
        // Only a null text means no application; an empty text that is not null would be handed
        // out as an id.
        return m_id.isNull() ? std::nullopt : std::optional<QString>(m_id);
    }
    // A null text: no window has the focus.
    void activate(const QString& id)
    {
        m_id = id;
        // The id is stored first, so a slot that calls current() during the signal reads the new
        // application. The signal goes out even when the id is the same as before.
        Q_EMIT activated();
    }

private:
    QString m_id;  // null: none
};

TEST(MuteWatcherFront, OwnWindowsKeepThePreviousApplication)
{
    AudioDevices devices;
    ManualFront front;
    // Activated before the watcher exists, so nobody hears this signal. Finding Chat after start()
    // shows that start() reads the current application itself.
    front.activate(QStringLiteral("org.example.Chat"));
    AppState state;
    MuteWatcher watcher(devices, &front, QStringLiteral("org.tacta.Tacta"));
    watcher.start(state);
    EXPECT_EQ(state.frontAppBundleId(), QStringLiteral("org.example.Chat"));

    // Created after start(), so the first value is not counted. Of the four activations below, two
    // change the value: Editor, then none. Our own id and the repeated null text change nothing,
    // which gives the final count of 2.
    QSignalSpy changes(&state, &AppState::frontAppBundleIdChanged);
    front.activate(QStringLiteral("org.tacta.Tacta"));  // our settings window
    EXPECT_EQ(state.frontAppBundleId(), QStringLiteral("org.example.Chat"));
    front.activate(QStringLiteral("org.example.Editor"));
    EXPECT_EQ(state.frontAppBundleId(), QStringLiteral("org.example.Editor"));
    front.activate(QString());
    EXPECT_EQ(state.frontAppBundleId(), std::nullopt);
    front.activate(QString());
    EXPECT_EQ(changes.count(), 2);
}

// A real window manager clears the active window on the way from one window
// to the next; that moment names no application, so a muted one stays front.
TEST(MuteWatcherFront, AMomentWithNoActiveWindowUnderOpenboxKeepsTheMutedApplication)
{
    const test::OwnDataFolders data;  // no installed desktop file renames the windows
    test::TempDir config;
    test::XvfbServer x;
    ASSERT_TRUE(x.isRunning());
    test::Openbox openbox(x, config.path());
    ASSERT_TRUE(openbox.start()) << openbox.error().toStdString();
    // Asks the X server directly, independent of the source under test, and doubles as the text
    // shown when a wait fails.
    const auto activeWindow = [&] {
        return x.query(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")});
    };

    test::XClient client(x.display());
    ASSERT_TRUE(client.ok());
    // The class text is two zero-terminated names in one array. The length is given because the
    // text would otherwise end at the first zero: 5 + 1 + 5 + 1 = 12. The second name, XTerm, is
    // the id the state later shows.
    const xcb_window_t muted = client.window(QByteArray("xterm\0XTerm\0", 12));
    // Passes this test's process id. The source later reports this window as org.tacta.Tacta, the
    // id given to it below, and not by the class name Tacta.
    const xcb_window_t own = client.window(QByteArray("tacta\0Tacta\0", 12), {}, uint32_t(getpid()));
    auto front = makeX11FrontmostApp(x.display(), QStringLiteral("org.tacta.Tacta"));
    ASSERT_TRUE(front);
    QSignalSpy activated(front.get(), &FrontmostApp::activated);
    AudioDevices devices;
    AppState state;
    state.setMuteInApps({QStringLiteral("XTerm")});
    MuteWatcher watcher(devices, front.get(), QStringLiteral("org.tacta.Tacta"));
    watcher.start(state);

    const auto activate = [&](xcb_window_t window) {
        return x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    };
    client.map(muted);
    // The activation is part of the condition, so it is tried again until the window manager has
    // taken up the freshly mapped window and the state has followed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activate(muted) && state.frontAppBundleId() == QStringLiteral("XTerm"); },
                                30000))
        << activeWindow().toStdString();
    EXPECT_EQ(state.silenceReason(), QStringLiteral("Muted in this app"));
    QSignalSpy changes(&state, &AppState::frontAppBundleIdChanged);

    // The muted window goes away and, for as long as the test likes, no window
    // is active: this source has read the empty active window before the next one.
    const int seen = int(activated.count());
    // The activation count was read before this call, so a signal that comes in while xdotool
    // still waits is counted as new.
    ASSERT_TRUE(x.xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), QString::number(muted)}));
    // With no active window xprop prints the id 0x0. A real id such as 0x400000 does not end in
    // these three characters, so the suffix is enough.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activeWindow().endsWith(QLatin1String("0x0")); }, 30000))
        << activeWindow().toStdString();
    // The server having no active window does not prove that the source has noticed. Without this
    // wait the next check could pass before the empty moment was ever handled.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() > seen; }, 30000));
    EXPECT_EQ(state.frontAppBundleId(), QStringLiteral("XTerm"));

    // Tacta's own window comes: the muted application stays front.
    client.map(own);
    // Waits on the source, not on the state: the state is expected to stay as it is, so it offers
    // nothing to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return activate(own) && front->current() == QStringLiteral("org.tacta.Tacta"); },
                                30000));
    EXPECT_EQ(state.frontAppBundleId(), QStringLiteral("XTerm"));
    EXPECT_EQ(state.silenceReason(), QStringLiteral("Muted in this app"));
    // Zero signals rule out a short detour through another value, which comparing only the final
    // id would miss.
    EXPECT_EQ(changes.count(), 0);

    // Straight from the muted window to ours, through openbox's empty moment.
    ASSERT_TRUE(activate(muted));
    ASSERT_TRUE(QTest::qWaitFor([&] { return front->current() == QStringLiteral("XTerm"); }, 30000));
    ASSERT_TRUE(activate(own));
    ASSERT_TRUE(QTest::qWaitFor([&] { return front->current() == QStringLiteral("org.tacta.Tacta"); }, 30000));
    EXPECT_EQ(state.silenceReason(), QStringLiteral("Muted in this app"));
    EXPECT_EQ(changes.count(), 0);

    ASSERT_TRUE(openbox.stop());
}

// At rest nothing is polled unless muting on calls asks for it.
TEST(MuteWatcherCalls, PollsOnlyWhileMutingOnCalls)
{
    AudioDevices devices;
    AppState state;
    MuteWatcher watcher(devices, nullptr, QStringLiteral("org.tacta.Tacta"));
    watcher.start(state);
    EXPECT_FALSE(watcher.pollsForCalls());
    state.setMuteOnCall(true);
    EXPECT_TRUE(watcher.pollsForCalls());
    state.setMuteOnCall(false);
    EXPECT_FALSE(watcher.pollsForCalls());

    // Here the setting is on before start(), so no change signal follows it; start() has to read
    // the value and begin polling itself.
    AppState muting;
    muting.setMuteOnCall(true);
    MuteWatcher startedMuting(devices, nullptr, QStringLiteral("org.tacta.Tacta"));
    startedMuting.start(muting);
    EXPECT_TRUE(startedMuting.pollsForCalls());
}

// Gives each test a running sound server and a device list that is ready. A failed assertion in
// SetUp keeps the test body from running. Members are destroyed in reverse order, so the device
// list goes before the server it talks to.
class WithPulseServer : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        devices = std::make_unique<AudioDevices>();
        ASSERT_TRUE(QTest::qWaitFor([&] { return devices->isReady(); }, 10000));
    }

    test::PulseServer server;
    // Held by pointer so that it can be built in SetUp after the server has started, not together
    // with the fixture.
    std::unique_ptr<AudioDevices> devices;
    AppState state;
};

TEST_F(WithPulseServer, MicrophoneInUseFollowsARecordingThroughTheSubscription)
{
    MuteWatcher watcher(*devices, nullptr);
    state.setMuteOnCall(false);  // the subscription alone keeps it current
    watcher.start(state);
    EXPECT_FALSE(state.micInUse());
    EXPECT_EQ(state.outputDevices().size(), 2);

    QProcess parec;
    // The server's environment makes the separate parec process record from the test server, not
    // from one on the developer's desktop.
    parec.setProcessEnvironment(server.environment());
    parec.setStandardOutputFile(QProcess::nullDevice());
    parec.start(QStringLiteral("parec"), {QStringLiteral("--device=mic")});
    ASSERT_TRUE(parec.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.micInUse(); }, 10000));

    // Recording a sound of our own is not a call.
    state.setIsRecordingOwnSound(true);
    // parec is still recording here, so only the flag can turn the result to false. Clearing the
    // flag and checking again brings the use back.
    watcher.checkCall();
    EXPECT_FALSE(state.micInUse());
    state.setIsRecordingOwnSound(false);
    watcher.checkCall();
    EXPECT_TRUE(state.micInUse());

    parec.kill();
    parec.waitForFinished();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !state.micInUse(); }, 10000));
}

TEST_F(WithPulseServer, UnknownOutputPlaysOnTheDefaultAndMovesOnceTheDeviceAppears)
{
    std::atomic<int> listenerStarts{0};
    test::FakeClock timers;  // the permission timer stays still
    test::TempDir dir;
    SecureInputFlag secure;
    auto output = std::make_unique<PulseOutput>(systemClock());
    // Taken before ownership moves into the services and on into the controller; the test needs it
    // later to ask which sink is playing.
    PulseOutput* pulse = output.get();
    AudioServices services;
    services.output = std::move(output);
    services.keyBackend = std::make_unique<test::CountingBackend>(listenerStarts);
    services.work = std::make_unique<test::GatedWork>(std::make_shared<test::GatedWork::Shared>());
    services.devices = devices.get();
    services.secureInput = &secure;
    services.scheduler = &timers;
    services.clock = &tacta::systemClock();
    services.keyAccess = [] { return tacta::KeyAccess::granted; };
    services.relaunch = [] {};
    services.restartRecordFile = dir.file(QStringLiteral("restarts.ini"));
    AudioController controller(std::move(services));
    MuteWatcher watcher(*devices, nullptr);

    // No sink of this name exists yet. The choice is set before both start() calls, so they begin
    // with a device they cannot find.
    state.setOutputDeviceUID(QStringLiteral("sink_c"));
    watcher.start(state);
    controller.start(state);
    const auto preview = std::make_shared<const AudioBuffer>(AudioBuffer(4800, 0.2f));
    controller.playPreviewBuffer(preview, 1.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pulse->currentSink() == QStringLiteral("sink_a"); }, 10000))
        << "an unknown device plays on the default sink";
    // Read once the first playback has settled, so posts made during start-up do not count as
    // moves.
    const int postsBefore = controller.devicePosts();

    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                  QStringLiteral("sink_name=sink_c")});
    // The test asks for exactly one more post: a second one before the next look would make the
    // equality fail until the timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.devicePosts() == postsBefore + 1; }, 10000));
    controller.playPreviewBuffer(preview, 1.0f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pulse->currentSink() == QStringLiteral("sink_c"); }, 10000));

    // Further device-list changes do not move it again.
    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                  QStringLiteral("sink_name=sink_d")});
    // Two sinks at the start plus sink_c and sink_d make four. Seeing four proves that the new
    // list has reached the state before the posts are counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.outputDevices().size() == 4; }, 10000));
    // Keeps the event loop running a little longer, so that a late, unwanted post would still show
    // up in the count.
    QTest::qWait(100);
    EXPECT_EQ(controller.devicePosts(), postsBefore + 1);
}

}  // namespace
}  // namespace tacta
