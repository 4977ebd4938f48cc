/*
 * Drives the session watcher and the audio controller against a mocked logind on a private bus,
 * and checks that locking, switching users and sleeping reach the key listener. A test changes the
 * mock through FakeLogind; the watcher hears the signals on its own connections, sets or clears
 * the shared secure-input flag and passes events on to the controller. D-Bus signals arrive
 * through the event loop, so results are awaited with qWaitFor, while listener state is looked at
 * on the audio thread. The watcher must have found its session before the controller is started.
 */
#include "dbus/SessionWatcher.h"

#include "ControllerFakes.h"
#include "FakeInputDevices.h"
#include "adapters/input/EvdevKeyBackend.h"
#include "app/AppState.h"
#include "app/AudioController.h"
#include "platform/SecureInput.h"
#include "support/FakeClock.h"
#include "support/PrivateSessionBus.h"
#include "support/SystemBusMock.h"
#include "support/TempDir.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

namespace tacta {
namespace {

using test::CountingBackend;
using test::CountingOutput;
using test::GatedWork;

const QString kLogin1 = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
// The mock's own interface, for what logind itself offers no method for, such as emitting a signal
// on demand.
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

// A fake logind (python3-dbusmock's template) on a private bus, with session "c1".
class FakeLogind {
public:
    explicit FakeLogind(const test::PrivateSessionBus& bus)
        : m_control(bus.connect(QStringLiteral("logind-control"))),
          m_mock(bus, m_control, kLogin1, {QStringLiteral("--template"), QStringLiteral("logind")})
    {
        m_ready = m_mock.isReady();
        // A session can be added only once the mock answers. The C++ types pick the D-Bus types,
        // hence 1000u for an unsigned user id, and c1 has to match kSessionPath.
        if (m_ready)
            m_ready = call(kManagerPath, kMock, QStringLiteral("AddSession"),
                           {QStringLiteral("c1"), QStringLiteral("seat0"), 1000u, QStringLiteral("user"), true});
    }
    bool isReady() const { return m_ready; }

    bool call(const QString& path, const QString& interface, const QString& method, const QVariantList& args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kLogin1, path, interface, method);
        message.setArguments(args);
        // Blocks for up to five seconds. An error reply and a timeout both come back as something
        // other than ReplyMessage, so callers see false. A reply says that the mock took the call,
        // not that the watcher has heard the resulting signal.
        const QDBusMessage reply = m_control.call(message, QDBus::Block, 5000);
        return reply.type() == QDBusMessage::ReplyMessage;
    }
    bool setLocked(bool locked)
    {
        return call(kSessionPath, QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetLockedHint"),
                    {locked});
    }
    bool setActive(bool active)
    {
        // Active is read-only on logind's interface, so the mock changes it and announces the
        // change with PropertiesChanged.
        return call(kSessionPath, kMock, QStringLiteral("UpdateProperties"),
                    {QStringLiteral("org.freedesktop.login1.Session"),
                     QVariantMap{{QStringLiteral("Active"), active}}});
    }
    bool prepareForSleep(bool sleeping)
    {
        // The flag follows logind's meaning: true just before sleep, false after waking. The mock
        // takes the signature, b, and the values as a separate list.
        return call(kManagerPath, kMock, QStringLiteral("EmitSignal"),
                    {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                     QStringLiteral("b"), QVariantList{sleeping}});
    }

    // "what who mode" of each inhibitor logind holds; none when the call fails.
    std::optional<QStringList> inhibitors()
    {
        QDBusMessage message = QDBusMessage::createMethodCall(kLogin1, kManagerPath,
                                                              QStringLiteral("org.freedesktop.login1.Manager"),
                                                              QStringLiteral("ListInhibitors"));
        const QDBusMessage reply = m_control.call(message, QDBus::Block, 5000);
        // A failed call gives nullopt, which differs from an empty list, the answer when logind
        // holds no inhibitor.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return std::nullopt;
        QStringList result;
        // Has to be const: on a non-const QDBusArgument, beginStructure() picks the overload for
        // writing.
        const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            QString what, who, why, mode;
            uint uid = 0, pid = 0;
            list.beginStructure();
            // The fields must be extracted in the order of the message, so why, uid and pid are
            // read although the result leaves them out.
            list >> what >> who >> why >> mode >> uid >> pid;
            list.endStructure();
            result << QStringList{what, who, mode}.join(' ');
        }
        list.endArray();
        return result;
    }

private:
    // Declared ahead of m_mock because members are initialised in this order and m_mock is built
    // with this connection.
    QDBusConnection m_control;
    test::SystemBusMock m_mock;
    bool m_ready = false;
};

// Builds the bus, the mock and a watcher that is not started yet, so a test can connect to its
// signals or look at the mock first.
class SessionWatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.isRunning());
        logind = std::make_unique<FakeLogind>(bus);
        ASSERT_TRUE(logind->isReady()) << "python3-dbusmock did not come up";
        // Both of the watcher's connections, system and session, lead to the one private bus, so
        // no real logind or screen saver takes part.
        watcher = std::make_unique<SessionWatcher>(bus.connect(QStringLiteral("system")),
                                                   bus.connect(QStringLiteral("session")), QStringLiteral("c1"),
                                                   secure);
    }

    void startController()
    {
        controller = std::make_unique<AudioController>(
            fakeAudioServices(clock, secure, listenerStarts, dir.file(QStringLiteral("restarts.ini"))));
        // Attached before the start, so the controller knows the session from its first listener
        // start on.
        controller->attachSession(*watcher);
        controller->start(state);
    }

    int startsSeen()
    {
        // Reading the counter on the audio thread also puts the read behind work already queued
        // there, so a restart under way is counted.
        return test::onAudioThread(*controller, [&] { return listenerStarts.load(); });
    }

    // Members are destroyed from the bottom up: the controller goes first, while the clock, the
    // state, the watcher and the flag it was given still exist, and the bus goes last.
    test::PrivateSessionBus bus;
    std::unique_ptr<FakeLogind> logind;
    SecureInputFlag secure;
    std::unique_ptr<SessionWatcher> watcher;
    test::TempDir dir;
    test::FakeClock clock;
    AppState state;
    std::atomic<int> listenerStarts{0};
    std::unique_ptr<AudioController> controller;
};

TEST_F(SessionWatcherTest, LockSetsSecureInputAndUnlockClearsItAndRestartsTheListener)
{
    watcher->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->hasSession(); }, 5000));
    startController();
    ASSERT_EQ(startsSeen(), 1);
    EXPECT_FALSE(secure.isOn());

    ASSERT_TRUE(logind->setLocked(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secure.isOn(); }, 5000));
    EXPECT_TRUE(state.secureInputActive());
    // Locking must not restart the listener. The count stays at 1 here and reaches 2 only with the
    // unlock below.
    EXPECT_EQ(startsSeen(), 1);

    ASSERT_TRUE(logind->setLocked(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !secure.isOn(); }, 5000));
    EXPECT_FALSE(state.secureInputActive());
    EXPECT_EQ(startsSeen(), 2) << "unlocking restarts the key listener";
}

TEST_F(SessionWatcherTest, SwitchingUsersStopsAndResumesTheListener)
{
    watcher->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->hasSession(); }, 5000));
    startController();
    ASSERT_EQ(startsSeen(), 1);

    ASSERT_TRUE(logind->setActive(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secure.isOn(); }, 5000));
    const bool running = test::onAudioThread(*controller, [&] { return controller->monitor().isRunning(); });
    EXPECT_FALSE(running) << "devices are let go while another user has the seat";
    clock.advanceSeconds(30);  // permission ticks do not reopen them meanwhile
    EXPECT_EQ(startsSeen(), 1);

    ASSERT_TRUE(logind->setActive(true));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !secure.isOn(); }, 5000));
    EXPECT_EQ(startsSeen(), 2);
}

// The real evdev listener on pipe-fed devices: while another user has the
// seat, Tacta holds no input device open, whatever else happens meanwhile.
TEST_F(SessionWatcherTest, AnInactiveSessionHoldsNoInputDeviceOpen)
{
    const QString keyboard = QStringLiteral("/dev/input/event3");
    const QString mouse = QStringLiteral("/dev/input/event4");
    const QString plugged = QStringLiteral("/dev/input/event5");
    auto source = std::make_unique<test::FakeInputDevices>();
    // Kept before the source is moved into the backend, which the controller then owns. The
    // pointer is good only while the controller lives.
    test::FakeInputDevices* devices = source.get();
    devices->plug({keyboard, true, false}, false);
    devices->plug({mouse, false, true}, false);
    // Put together by hand instead of with startController(), because the key backend has to be
    // replaced before the controller takes the services.
    AudioServices services = fakeAudioServices(clock, secure, listenerStarts, dir.file(QStringLiteral("restarts.ini")));
    services.keyBackend = std::make_unique<EvdevKeyBackend>(std::move(source));
    watcher->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->hasSession(); }, 5000));
    controller = std::make_unique<AudioController>(std::move(services));
    controller->attachSession(*watcher);
    controller->start(state);

    // On the audio thread, where the listener uses the devices.
    const auto held = [&](const QString& path) {
        return test::onAudioThread(*controller, [&] { return devices->openedDescriptors(path); });
    };
    // Polls the two devices present from the start. The one plugged in later is checked by itself.
    const auto heldEverywhere = [&](int count) {
        return QTest::qWaitFor([&] { return held(keyboard) == count && held(mouse) == count; }, 5000);
    };
    ASSERT_TRUE(heldEverywhere(1));

    ASSERT_TRUE(logind->setActive(false));
    ASSERT_TRUE(heldEverywhere(0)) << "closed while another user has the seat";
    // Meanwhile: a keyboard plugged in, permission ticks, the screen locked
    // and unlocked, sleep and waking. None opens a device.
    test::onAudioThread(*controller, [&] {
        // Plugged in on the audio thread, where the listener uses the fake, so the two do not
        // touch it at the same time.
        devices->plug({plugged, true, false}, true);
        return 0;
    });
    int unlocks = 0;
    int wakes = 0;
    QObject::connect(watcher.get(), &SessionWatcher::unlocked, [&] { ++unlocks; });
    QObject::connect(watcher.get(), &SessionWatcher::woke, [&] { ++wakes; });
    clock.advanceSeconds(30);
    ASSERT_TRUE(logind->setLocked(true));
    ASSERT_TRUE(logind->setLocked(false));
    ASSERT_TRUE(logind->prepareForSleep(true));
    ASSERT_TRUE(logind->prepareForSleep(false));
    // The calls above return once the mock has answered. The watcher gets the signals only while
    // this wait runs the event loop, so checking the devices earlier would prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return unlocks == 1 && wakes == 1; }, 5000));
    // Whatever those queued for the audio thread has run before this looks.
    EXPECT_EQ(held(keyboard), 0);
    EXPECT_EQ(held(mouse), 0);
    EXPECT_EQ(held(plugged), 0);
    EXPECT_FALSE(test::onAudioThread(*controller, [&] { return controller->monitor().isRunning(); }));

    // Back to this user: every device present now, the new one too, is open again.
    ASSERT_TRUE(logind->setActive(true));
    ASSERT_TRUE(heldEverywhere(1)) << "opened again once the session is active";
    EXPECT_TRUE(QTest::qWaitFor([&] { return held(plugged) == 1; }, 5000));
}

TEST_F(SessionWatcherTest, WakingRestartsAndLookAlikeSignalsAreIgnored)
{
    watcher->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->hasSession(); }, 5000));
    startController();
    ASSERT_EQ(startsSeen(), 1);
    int wakes = 0;
    QObject::connect(watcher.get(), &SessionWatcher::woke, [&] { ++wakes; });

    // Another client sending the same signal is not logind.
    QDBusConnection impostor = bus.connect(QStringLiteral("impostor"));
    QDBusMessage fake = QDBusMessage::createSignal(kManagerPath, QStringLiteral("org.freedesktop.login1.Manager"),
                                                   QStringLiteral("PrepareForSleep"));
    // False means waking, so if this signal were accepted it would count as a wake of its own.
    fake << false;
    ASSERT_TRUE(impostor.send(fake));

    ASSERT_TRUE(logind->prepareForSleep(true));
    ASSERT_TRUE(logind->prepareForSleep(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return wakes == 1; }, 5000));
    // With the impostor's signal accepted, wakes would reach 2: one for it and one for logind. The
    // pause gives a late second one time to arrive before the count is checked again.
    QTest::qWait(100);
    EXPECT_EQ(wakes, 1);
    EXPECT_EQ(startsSeen(), 2);
}

TEST_F(SessionWatcherTest, SleepWaitsForTheFlushThroughADelayHeldWhileAwake)
{
    // An empty list, not nullopt, so a failed ListInhibitors call cannot pass for no inhibitor
    // held.
    const std::optional<QStringList> none = QStringList{};
    const std::optional<QStringList> ours = QStringList{QStringLiteral("sleep Tacta delay")};
    std::optional<QStringList> heldDuringFlush;
    // Asks logind from inside the signal, the one moment that shows whether the delay is still
    // held while the flush runs.
    QObject::connect(watcher.get(), &SessionWatcher::aboutToSleep, [&] { heldDuringFlush = logind->inhibitors(); });

    ASSERT_EQ(logind->inhibitors(), none);
    watcher->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->holdsSleepDelay(); }, 5000));
    EXPECT_EQ(logind->inhibitors(), ours);

    // The second round shows that the delay taken again on waking works like the first one.
    for (int night = 0; night < 2; ++night) {
        ASSERT_TRUE(logind->prepareForSleep(true));
        ASSERT_TRUE(QTest::qWaitFor([&] { return heldDuringFlush.has_value(); }, 5000));
        EXPECT_EQ(heldDuringFlush, ours) << "the flush runs while sleep still waits";
        EXPECT_FALSE(watcher->holdsSleepDelay());
        // The watcher has already let go, but logind notices a closed inhibitor descriptor a
        // little later, so its list is polled.
        EXPECT_TRUE(QTest::qWaitFor([&] { return logind->inhibitors() == none; }, 5000)) << "let go after the flush";

        // Cleared so that the next round waits for its own flush; the old value would satisfy
        // has_value() at once.
        heldDuringFlush.reset();
        ASSERT_TRUE(logind->prepareForSleep(false));
        ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->holdsSleepDelay(); }, 5000)) << "taken again on waking";
        EXPECT_EQ(logind->inhibitors(), ours);
    }
}

TEST_F(SessionWatcherTest, ScreenSaverCountsAsALockFromItsOwnerOnly)
{
    QDBusConnection saver = bus.connect(QStringLiteral("screensaver"));
    // The name has an owner before the watcher starts, so there is a genuine sender to tell from
    // others.
    ASSERT_TRUE(saver.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    watcher->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return watcher->hasSession(); }, 5000));

    const auto activeChanged = [](bool active) {
        QDBusMessage message = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                                                          QStringLiteral("org.freedesktop.ScreenSaver"),
                                                          QStringLiteral("ActiveChanged"));
        message << active;
        return message;
    };
    // The same message as the one sent by saver below; only the sending connection differs. With
    // nothing to wait for, the test allows 100 ms for a wrong reaction.
    ASSERT_TRUE(bus.connect(QStringLiteral("other")).send(activeChanged(true)));
    QTest::qWait(100);
    EXPECT_FALSE(secure.isOn());

    ASSERT_TRUE(saver.send(activeChanged(true)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return secure.isOn(); }, 5000));
    ASSERT_TRUE(saver.send(activeChanged(false)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !secure.isOn(); }, 5000));
}

}  // namespace
}  // namespace tacta
