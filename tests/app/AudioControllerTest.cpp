/*
 * Runs an AudioController against a counting output and key backend, gated builds and a fake
 * clock, and checks how it installs tables, plays previews, posts settings, watches its threads
 * and relaunches. Most tests call make, then start, change the state or move the clock, and read
 * counts that the fakes share with the fixture. The engine belongs to the audio thread, so its
 * state is read through onAudio, while results reach the main thread only when events are
 * processed. One test uses a child process, because it needs a process that really quits.
 */
#include "app/AudioController.h"

#include "ControllerFakes.h"
#include "app/AppState.h"
#include "engine/KeyMonitor.h"
#include "engine/SoundEngine.h"
#include "platform/SecureInput.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/FileContents.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

#include <QProcess>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace tacta {
namespace {

using namespace std::chrono_literals;
using test::CountingBackend;
using test::CountingOutput;
using test::GatedWork;

Profile profileOn(const QString& id, const QString& base)
{
    Profile p;
    p.id = id;
    p.name = id;
    p.basePack = base;
    return p;
}

// Starts with three profiles on different base packs and "default" active, so switching the active
// id is enough to ask for another table.
class AudioControllerTest : public ::testing::Test {
protected:
    AudioControllerTest()
    {
        state.setProfiles({profileOn(QStringLiteral("default"), QStringLiteral("cream")),
                           profileOn(QStringLiteral("b"), QStringLiteral("holypanda")),
                           profileOn(QStringLiteral("c"), QStringLiteral("box-jade"))});
        state.setActiveProfileId(QStringLiteral("default"));
    }

    // Leaves start to the test, which can then close the gate, change the state or connect to
    // signals before the first build is requested.
    AudioController& make()
    {
        controller = std::make_unique<AudioController>(services());
        return *controller;
    }

    // Builds a complete set of services. Each call makes a new output and points `output` at it,
    // so that pointer belongs to the latest set only.
    AudioServices services()
    {
        auto out = std::make_unique<CountingOutput>();
        // Taken before the move below, after which the services own the object and the fixture
        // only looks at it.
        output = out.get();
        AudioServices services;
        services.output = std::move(out);
        services.keyBackend = std::make_unique<CountingBackend>(listenerStarts);
        services.work = std::make_unique<GatedWork>(work);
        services.secureInput = &secure;
        services.clock = &clock;
        services.scheduler = &clock;
        services.keyAccess = [this] {
            ++accessChecks;
            return trusted ? KeyAccess::granted : KeyAccess(untrustedAs.load());
        };
        services.relaunch = [this] { ++relaunches; };
        // Read when the set is built, so a test that wants another record path must set
        // restartRecord before make.
        services.restartRecordFile = restartRecord.isEmpty() ? dir.file(QStringLiteral("restarts.ini")) : restartRecord;
        return services;
    }

    // Runs `work` on the audio thread and waits for it.
    template <typename Work>
    auto onAudio(Work work)
    {
        // Work that the controller posted to that thread earlier has run by the time this returns,
        // so the tests also use it as a barrier before they read settings or listener counts.
        return test::onAudioThread(*controller, std::move(work));
    }

    bool waitForBuilds(int count)
    {
        // Waiting this way keeps the main thread's events running, without which a finished build
        // could not be reported. The count is a running total since countBuilds, so callers pass
        // 1, then 2, and so on.
        return QTest::qWaitFor([&] { return finished >= count; }, 5000);
    }

    // Call it after make and before start, or the first build may be missed. A request dropped on
    // the queue does not report here; a build that finished too late reports with `used` false.
    void countBuilds()
    {
        QObject::connect(controller.get(), &AudioController::buildFinished, [this](int, bool used) {
            ++finished;
            usedResults += used ? 1 : 0;
        });
    }

    std::shared_ptr<const KeyTable> tableFor(const char* base)
    {
        // Builds fill the map on another thread, so the pointer is copied out under the lock.
        std::lock_guard guard(work->lock);
        return work->tables[QString::fromUtf8(base)];
    }

    test::TempDir dir;
    test::FakeClock clock;
    SecureInputFlag secure;
    AppState state;
    // Held by both the fixture and the GatedWork inside the controller, which lets a test work the
    // gate and read the records of work it no longer owns.
    std::shared_ptr<GatedWork::Shared> work = std::make_shared<GatedWork::Shared>();
    std::atomic<int> listenerStarts{0};
    bool trusted = true;
    QString restartRecord;  // empty: restarts.ini in the test's folder
    // What a missing trust is reported as.
    std::atomic<KeyAccess> untrustedAs{KeyAccess::notAllowed};
    int relaunches = 0;
    int accessChecks = 0;  // one per watchdog tick (and per listener restart)
    int finished = 0;
    int usedResults = 0;
    // Not owned: it points into the controller's services and is valid only while that controller
    // lives.
    CountingOutput* output = nullptr;
    // Declared last and so destroyed first, while the clock, flag, counters and state that its
    // services refer to still exist.
    std::unique_ptr<AudioController> controller;
};

// Takes one service at a time out of a complete set. The constructor must throw invalid_argument
// with the name of the missing one in its message.
TEST_F(AudioControllerTest, RefusesToBeMadeWithoutAServiceItNeeds)
{
    struct Case {
        const char* missing;
        std::function<void(AudioServices&)> drop;
    };
    const Case cases[] = {
        {"output", [](AudioServices& s) { s.output.reset(); }},
        {"keyBackend", [](AudioServices& s) { s.keyBackend.reset(); }},
        {"work", [](AudioServices& s) { s.work.reset(); }},
        {"secureInput", [](AudioServices& s) { s.secureInput = nullptr; }},
        {"clock", [](AudioServices& s) { s.clock = nullptr; }},
        {"scheduler", [](AudioServices& s) { s.scheduler = nullptr; }},
        {"keyAccess", [](AudioServices& s) { s.keyAccess = {}; }},
        {"relaunch", [](AudioServices& s) { s.relaunch = {}; }},
        {"restartRecordFile", [](AudioServices& s) { s.restartRecordFile.clear(); }},
    };
    for (const Case& c : cases) {
        // A fresh set for each case, because the constructor call moves the previous one away.
        AudioServices s = services();
        c.drop(s);
        try {
            AudioController refused(std::move(s));
            ADD_FAILURE() << "made without its " << c.missing;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
        }
    }
    // The device lists and the second ear may be missing.
    AudioServices s = services();
    s.devices = nullptr;
    s.secondsSinceLastKeyDown = {};
    // The temporary is destroyed at once without having been started, so this covers the end of an
    // idle controller too.
    EXPECT_NO_THROW(AudioController(std::move(s)));
}

// Three requests lead to two builds and one install. "cream" is held at the gate while "b" and "c"
// are asked for, so "b" is out of date before the queue reaches it.
TEST_F(AudioControllerTest, TwoQuickProfileChangesInstallOnlyTheNewerTable)
{
    work->setOpen(false);  // the first build waits at the gate
    make();
    countBuilds();
    controller->start(state);
    // The first build has passed its stale check and waits at the gate.
    ASSERT_TRUE(QTest::qWaitFor([&] { return work->atGate == 1; }, 5000));
    state.setActiveProfileId(QStringLiteral("b"));
    QCoreApplication::processEvents();  // the loop runs again: second request
    state.setActiveProfileId(QStringLiteral("c"));
    // Events run after each change on purpose: with both changes in one turn the loop would run
    // once, and "b" would never be requested.
    QCoreApplication::processEvents();
    work->setOpen(true);

    // "b" is dropped on the queue; the finished "cream" is dropped on the main thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return onAudio([&] { return controller->engine().table(); }) != nullptr
                                             && finished >= 2; }, 5000));
    // Gives a stray extra result time to arrive before the counts are checked.
    QTest::qWait(50);
    std::lock_guard guard(work->lock);
    EXPECT_EQ(work->built, (std::vector<QString>{QStringLiteral("cream"), QStringLiteral("box-jade")}));
    EXPECT_EQ(usedResults, 1) << "the stale result is dropped on the main thread";
    EXPECT_EQ(onAudio([&] { return controller->engine().table(); }), work->tables[QStringLiteral("box-jade")]);
    EXPECT_EQ(controller->tablesInstalled(), 1);
}

TEST_F(AudioControllerTest, FailedBuildKeepsTheOldTableAndSaysReinstall)
{
    make();
    countBuilds();
    controller->start(state);
    ASSERT_TRUE(waitForBuilds(1));
    const auto first = tableFor("cream");
    EXPECT_FLOAT_EQ(controller->referenceRMS(), 0.25f);

    // The active id stays the same; a new base pack in that profile is enough to request a build,
    // and this one fails.
    state.setProfiles({profileOn(QStringLiteral("default"), QStringLiteral("broken"))});
    ASSERT_TRUE(waitForBuilds(2));
    EXPECT_EQ(state.packProblem(), QString::fromUtf8(AudioController::kReinstallProblem));
    // Compares pointers: the engine must still hold the very table of the first build, not an
    // equal one.
    EXPECT_EQ(onAudio([&] { return controller->engine().table(); }), first);

    // A later build with a worked-around problem shows that; a clean one clears it.
    state.setProfiles({profileOn(QStringLiteral("default"), QStringLiteral("patchy"))});
    ASSERT_TRUE(waitForBuilds(3));
    EXPECT_EQ(state.packProblem(), QStringLiteral("Some sounds of “patchy” are missing."));
    state.setProfiles({profileOn(QStringLiteral("default"), QStringLiteral("cream"))});
    ASSERT_TRUE(waitForBuilds(4));
    EXPECT_FALSE(state.packProblem());
}

TEST_F(AudioControllerTest, RebuildsOnActiveProfileOrUserSoundChangesOnly)
{
    make();
    countBuilds();
    controller->start(state);
    ASSERT_TRUE(waitForBuilds(1));

    // Changing a profile that is not active does nothing.
    QList<Profile> profiles = state.profiles();
    // Index 2 is "c", while "default" at index 0 is the active one.
    profiles[2].name = QStringLiteral("renamed");
    state.setProfiles(profiles);
    // Nothing signals that no build was requested, so the test can only wait a while and see the
    // count unchanged.
    QTest::qWait(50);
    EXPECT_EQ(finished, 1);

    // Renaming the active one rebuilds, as does a new user-sounds version.
    profiles[0].name = QStringLiteral("Mine");
    state.setProfiles(profiles);
    ASSERT_TRUE(waitForBuilds(2));
    state.setUserSoundsVersion(state.userSoundsVersion() + 1);
    ASSERT_TRUE(waitForBuilds(3));
    std::lock_guard guard(work->lock);
    // The first build counts user sounds as changed, the rename does not, and the raised version
    // does again.
    EXPECT_EQ(work->userSoundsChanged, (std::vector<bool>{true, false, true}));
}

TEST_F(AudioControllerTest, DefaultSettingsPostNothingAndAVolumeChangePostsOnce)
{
    make();
    controller->start(state);
    QCoreApplication::processEvents();
    // The engine's own defaults already equal what a default state yields, so the first run of the
    // settings loop has nothing to post.
    EXPECT_EQ(controller->settingsPosts(), 0);

    state.setVolume(0.71);
    QCoreApplication::processEvents();
    EXPECT_EQ(controller->settingsPosts(), 1);
    EXPECT_FLOAT_EQ(onAudio([&] { return controller->engine().settings().volume; }), 0.71f);

    state.setMuteInApps({QStringLiteral("org.example.Chat")});  // not the front app: same settings
    QCoreApplication::processEvents();
    // The list changed, but the engine settings derived from it did not, and posting depends on
    // the derived value.
    EXPECT_EQ(controller->settingsPosts(), 1);
}

TEST_F(AudioControllerTest, PreviewsPlayWhileOffMutedAndBeforeAnyTable)
{
    work->setOpen(false);  // no table yet
    make();
    state.setIsEnabled(false);
    state.setMuteInApps({QStringLiteral("org.example.Chat")});
    // The front app is now in the mute list, which is what turns `suppressed` on in the engine.
    state.setFrontAppBundleId(QStringLiteral("org.example.Chat"));
    controller->start(state);
    QCoreApplication::processEvents();
    // Confirms that the audio thread already has the muting settings; otherwise the preview could
    // play before they arrive and prove nothing.
    ASSERT_TRUE(onAudio([&] { return controller->engine().settings().suppressed; }));
    ASSERT_FALSE(onAudio([&] { return controller->engine().settings().enabled; }));

    auto buffer = std::make_shared<const AudioBuffer>(AudioBuffer(480, 0.5f));
    controller->playPreviewBuffer(buffer, 0.8f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->previews == 1; }, 5000));
    // Still no table, so the buffer was played without one.
    EXPECT_EQ(onAudio([&] { return controller->engine().table(); }), nullptr);
    work->setOpen(true);

    controller->previewKey(0, state.activeProfile());
    controller->previewSound(SoundRef::pack(QStringLiteral("cream"), QStringLiteral("a.wav")), 0.5f);
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->previews == 3; }, 5000));
    // One buffer, one key and one sound make three previews, and none of them is counted as a key
    // play.
    EXPECT_EQ(output->keyPlays, 0);
}

TEST_F(AudioControllerTest, AUserSoundChangeInADroppedBuildIsForgottenByTheNextBuild)
{
    work->setOpen(false);
    make();
    countBuilds();
    controller->start(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return work->atGate == 1; }, 5000));
    state.setUserSoundsVersion(state.userSoundsVersion() + 1);  // a user sound was re-trimmed
    QCoreApplication::processEvents();
    state.setActiveProfileId(QStringLiteral("b"));  // and the profile changed before that build began
    QCoreApplication::processEvents();
    work->setOpen(true);

    // The re-trim's build is dropped on the queue; the next one must forget the old cut.
    ASSERT_TRUE(QTest::qWaitFor([&] { return usedResults == 1 && finished == 2; }, 5000));
    std::lock_guard guard(work->lock);
    EXPECT_EQ(work->built, (std::vector<QString>{QStringLiteral("cream"), QStringLiteral("holypanda")}));
    // The dropped request was the one that carried the changed flag. Switching to "b" changes no
    // user sound by itself, so a false in second place would mean that the flag was lost with the
    // dropped build.
    EXPECT_EQ(work->userSoundsChanged, (std::vector<bool>{true, true}));
}

TEST_F(AudioControllerTest, PackPreviewsAreBuiltOnceAndUnknownPacksPlayNothing)
{
    make();
    controller->start(state);
    controller->previewPack(QStringLiteral("cream"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->previews == 1; }, 5000));
    controller->previewPack(QStringLiteral("cream"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->previews == 2; }, 5000));
    controller->previewPack(QStringLiteral("no-such-pack"));
    // An unknown pack gives no signal to wait for, so the count is checked again after a pause.
    QTest::qWait(50);
    EXPECT_EQ(output->previews, 2);
    std::lock_guard guard(work->lock);
    // The output played "cream" twice from a single build, and the unknown pack added none.
    EXPECT_EQ(work->previews, 1);
}

TEST_F(AudioControllerTest, HeartbeatRelaunchesOnceAfterTheLimitOutsideTheGrace)
{
    make();
    controller->start(state);
    // Keeps the audio thread busy, so the probe sent at the start stays unanswered and grows older
    // with the clock.
    test::AudioThreadHold hold(*controller);
    ASSERT_TRUE(hold.waitUntilHeld());

    // Probes go unanswered; the first 60 s after launch never relaunch.
    for (int i = 0; i < 11; ++i) {
        clock.advanceSeconds(5);  // one permission tick each
        EXPECT_EQ(relaunches, 0) << "at " << (i + 1) * 5 << " s";
    }
    clock.advanceSeconds(5);  // 60 s
    EXPECT_EQ(relaunches, 0);
    clock.advanceSeconds(5);  // 65 s, the probe is 65 s old
    EXPECT_EQ(relaunches, 1);
    clock.advanceSeconds(60);
    EXPECT_EQ(relaunches, 1) << "never twice in one run";

    const QSettings stored(dir.file(QStringLiteral("restarts.ini")), QSettings::IniFormat);
    const double wall = std::chrono::duration<double>(clock.wall().time_since_epoch()).count();
    // The relaunch came at 65 s and the clock then moved on by 60 s, so the stored time lies 60 s
    // back. The tolerance of 6 s covers one 5 s tick.
    EXPECT_NEAR(stored.value(QLatin1String(AudioController::kLastRestartKey)).toDouble(), wall - 60, 6);
}

TEST_F(AudioControllerTest, HeartbeatHoldsWithinTheSpacingOfAnEarlierRelaunch)
{
    const double wall = std::chrono::duration<double>(clock.wall().time_since_epoch()).count();
    // The temporary QSettings writes its file when it is destroyed at the end of this statement,
    // so the record is on disk before the controller is made.
    QSettings(dir.file(QStringLiteral("restarts.ini")), QSettings::IniFormat)
        .setValue(QLatin1String(AudioController::kLastRestartKey), wall - 500);
    make();
    controller->start(state);
    test::AudioThreadHold hold(*controller);
    ASSERT_TRUE(hold.waitUntilHeld());
    // 95 s is well past the 60 s grace and the probe's limit, so only the spacing can hold the
    // relaunch back: 500 + 95 = 595 s is too soon, 605 s is enough.
    clock.advanceSeconds(95);  // 595 s after the earlier relaunch
    EXPECT_EQ(relaunches, 0);
    clock.advanceSeconds(10);  // 605 s
    EXPECT_EQ(relaunches, 1);
}

// The relaunch quits while the sound thread is stuck: the process must end
// anyway, saying why, instead of waiting for the thread for ever.
TEST(AudioControllerQuitTest, AStuckSoundThreadDoesNotKeepAQuittingProcessAlive)
{
    QProcess probe;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Sends the child's log to its standard error, where the last two checks look for the
    // messages.
    env.insert(QStringLiteral("TACTA_LOG_STDERR"), QStringLiteral("1"));
    probe.setProcessEnvironment(env);
    ASSERT_TRUE(test::startChild(probe, QStringLiteral(TACTA_STUCK_AUDIO_PROBE), {}));
    // Waits until the child reports that its sound thread is stuck; only from then on does the
    // time it takes to end mean anything.
    ASSERT_EQ(test::readFirstLine(probe), "stuck");
    const bool ended = probe.waitForFinished(120000);
    // The outcome is already stored in `ended`, so a child that hangs is stopped before the
    // assertion can leave the test.
    test::stopChild(probe);
    ASSERT_TRUE(ended) << "the process waited for its stuck sound thread";
    const QByteArray out = probe.readAllStandardOutput();
    const QByteArray err = probe.readAllStandardError();
    EXPECT_FALSE(out.contains("destroyed")) << "the controller went while its thread may still use it";
    EXPECT_NE(probe.exitCode(), 0);
    // A normal exit with a code other than 0 means that the process ended itself; a crash or a
    // kill would show as CrashExit.
    EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
    EXPECT_TRUE(err.contains("The sound thread stopped responding")) << err.toStdString();
    EXPECT_TRUE(err.contains("The sound thread did not stop")) << err.toStdString();
}

// A pipe in the record's place has no writer: the heartbeat reads it as no
// earlier relaunch instead of blocking the main thread, and the relaunch
// puts a real record in its place.
TEST_F(AudioControllerTest, APipeInPlaceOfTheRestartRecordNeitherBlocksNorStops)
{
    // Must succeed, or the path would just be missing and the test would pass without a pipe.
    // Opening a pipe for reading blocks until a writer opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.file(QStringLiteral("restarts.ini"))).constData(), 0600), 0);
    make();
    controller->start(state);
    test::AudioThreadHold hold(*controller);
    ASSERT_TRUE(hold.waitUntilHeld());
    // The first tick past the grace period, as in the plain heartbeat test, so the pipe costs no
    // extra time.
    clock.advanceSeconds(65);
    EXPECT_EQ(relaunches, 1);
    // Read only now, when a regular file should have taken the pipe's place; the time in it must
    // be that of the relaunch.
    const QSettings stored(dir.file(QStringLiteral("restarts.ini")), QSettings::IniFormat);
    const double wall = std::chrono::duration<double>(clock.wall().time_since_epoch()).count();
    EXPECT_NEAR(stored.value(QLatin1String(AudioController::kLastRestartKey)).toDouble(), wall, 6);
}

TEST_F(AudioControllerTest, ARestartRecordThatCannotBeSavedIsLogged)
{
    // A regular file where a folder is needed makes every attempt to create the record beneath it
    // fail, whatever rights the user has.
    test::writeFile(dir.file(QStringLiteral("taken")), "not a folder");
    restartRecord = dir.file(QStringLiteral("taken/restarts.ini"));
    make();
    controller->start(state);
    test::AudioThreadHold hold(*controller);
    ASSERT_TRUE(hold.waitUntilHeld());
    test::LogCapture logs;
    clock.advanceSeconds(65);
    // The failed save is reported but does not hold the relaunch back.
    EXPECT_EQ(relaunches, 1);
    bool logged = false;
    for (const QString& line : logs.lines())
        logged = logged || (line.contains(QStringLiteral("Saving the restart record failed"))
                            && line.contains(QStringLiteral("restarts.ini")));
    EXPECT_TRUE(logged) << logs.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AudioControllerTest, AnsweredProbesNeverRelaunch)
{
    make();
    controller->start(state);
    // 40 steps of 5 s make 200 s, far beyond the 65 s at which an unanswered probe leads to a
    // relaunch.
    for (int i = 0; i < 40; ++i) {
        clock.advanceSeconds(5);
        onAudio([] { return 0; });  // the thread runs the probe's answer
    }
    EXPECT_EQ(relaunches, 0);
}

TEST_F(AudioControllerTest, ThreeLateCyclesWithinAMinuteSwitchTheBufferOnce)
{
    test::LogCapture logs;
    make();
    controller->start(state);
    // The output reports a running total, so the controller has to work with the increase between
    // ticks.
    output->lateCycles = 2;
    clock.advanceSeconds(5);
    EXPECT_FALSE(controller->switchedToSaferBuffer());
    clock.advanceSeconds(70);  // those two have left the window
    output->lateCycles = 3;
    clock.advanceSeconds(5);
    EXPECT_FALSE(controller->switchedToSaferBuffer());
    // The total rose from 2 to 3 at the last tick and rises to 5 at this one. The first two are
    // too old to count, which leaves 1 + 2 = 3 within the minute, enough to switch.
    output->lateCycles = 5;
    clock.advanceSeconds(5);
    EXPECT_TRUE(controller->switchedToSaferBuffer());
    EXPECT_EQ(onAudio([&] { return controller->engine().bufferFrames(); }), SoundEngine::kSaferBufferFrames);
    EXPECT_EQ(output->bufferFrames.load(), SoundEngine::kSaferBufferFrames);
    // Later late cycles ask for nothing more.
    output->lateCycles = 20;
    clock.advanceSeconds(5);
    output->lateCycles = 40;
    clock.advanceSeconds(5);
    EXPECT_EQ(onAudio([&] { return controller->engine().bufferFrames(); }), SoundEngine::kSaferBufferFrames);
    // The totals of 20 and 40 would pass the limit again, yet the switch is logged once.
    EXPECT_EQ(logs.lines().filter(QStringLiteral("Audio overloads: switching")).size(), 1)
        << logs.lines().join(QLatin1Char('\n')).toStdString();
}

// A switch is not for life: the output's next idle pause brings the short
// buffer back, and an overload that returns switches again.
TEST_F(AudioControllerTest, AnIdlePauseAfterTheSwitchBringsTheShortBufferBack)
{
    test::LogCapture logs;
    make();
    controller->start(state);
    // Sets the output running: the later pause is only an idle pause if sound was playing before
    // it.
    controller->playPreviewBuffer(std::make_shared<const AudioBuffer>(480, 0.5f), 1.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->state() == AudioOutput::State::Running; }, 5000));
    output->lateCycles = 3;
    clock.advanceSeconds(5);
    ASSERT_TRUE(controller->switchedToSaferBuffer());
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->bufferFrames.load() == SoundEngine::kSaferBufferFrames; }, 5000));

    // Past the preview's idle deadline the engine pauses on its own tick.
    clock.advanceSeconds(SoundEngine::kIdleAfterPreview + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->state() == AudioOutput::State::Paused; }, 5000));
    // The pause happens on the audio thread; the controller notices it at its next watchdog tick
    // and then takes the switch back.
    clock.advanceSeconds(5);
    EXPECT_FALSE(controller->switchedToSaferBuffer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->bufferFrames.load() == SoundEngine::kShortBufferFrames; }, 5000));
    EXPECT_TRUE(logs.contains(QStringLiteral("Sound output paused; trying the short buffer again")))
        << logs.lines().join(QLatin1Char('\n')).toStdString();
    // The audio thread says so just after it set the buffer the output reads.
    EXPECT_TRUE(QTest::qWaitFor([&] { return logs.contains(QStringLiteral("Audio: back to a 128-frame buffer")); }, 5000));

    // Overloads come back while sound plays again, and the watchdogs with them.
    controller->playPreviewBuffer(std::make_shared<const AudioBuffer>(480, 0.5f), 1.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->engineResting(); }, 10000));
    // Three more than the 3 of the first overload, since the total never goes back. The wait above
    // matters too: a resting controller may be up to 30 s from its next tick, and the 5 s step
    // would miss it.
    output->lateCycles = 6;
    clock.advanceSeconds(5);
    EXPECT_TRUE(controller->switchedToSaferBuffer());
    EXPECT_TRUE(QTest::qWaitFor([&] { return output->bufferFrames.load() == SoundEngine::kSaferBufferFrames; }, 5000));
    const auto switches = [&] { return logs.lines().filter(QStringLiteral("Audio overloads: switching to a 256-frame buffer")).size(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return switches() == 2; }, 5000)) << logs.lines().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AudioControllerTest, PermissionTickPublishesTrustAndStartsTheListener)
{
    trusted = false;
    untrustedAs = KeyAccess::noKeyboard;
    make();
    controller->start(state);
    EXPECT_FALSE(state.hasAccessibility());
    // Without access the permission tick comes every 1.5 s, so each such step brings exactly one
    // new answer.
    clock.advanceSeconds(1.5);
    EXPECT_EQ(state.keyAccess(), KeyAccess::noKeyboard) << "no keyboard is not a refusal";
    // Read on the audio thread, so a start posted by the tick would already have been counted.
    EXPECT_EQ(onAudio([&] { return listenerStarts.load(); }), 0) << "no listener without trust";
    untrustedAs = KeyAccess::notAllowed;
    clock.advanceSeconds(1.5);
    EXPECT_EQ(state.keyAccess(), KeyAccess::notAllowed);

    trusted = true;
    clock.advanceSeconds(1.5);
    EXPECT_TRUE(state.hasAccessibility());
    // Trust came back after a tick without it: a restart (stop, then start).
    EXPECT_EQ(onAudio([&] { return listenerStarts.load(); }), 1);
    clock.advanceSeconds(5);
    EXPECT_EQ(onAudio([&] { return listenerStarts.load(); }), 1) << "a running listener is left alone";

    // Changing the flag tells nobody; the state learns of it at the next tick.
    secure.set(true);
    clock.advanceSeconds(5);
    EXPECT_TRUE(state.secureInputActive());
}

// Idle in the tray the watchdogs tick every 30 s instead of every 5 s; a key
// the system sees (the deaf check must hear of it) or the engine playing
// again brings the 5 s rhythm back at once.
TEST_F(AudioControllerTest, WatchdogsSlowDownWhileTheEngineRests)
{
    make();
    controller->start(state);
    ASSERT_TRUE(QTest::qWaitFor([&] { return output->state() == AudioOutput::State::Running; }, 5000))
        << "the first table pre-starts the engine";
    // A rest told before the pre-start is delivered, then the tick that tells it plays.
    QCoreApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->engineResting(); }, 10000));
    // Counts access checks as ticks. A listener restart checks access as well, so none may fall
    // within a measured span.
    const auto ticksOver = [&](double seconds) {
        const int before = accessChecks;
        clock.advanceSeconds(seconds);
        return accessChecks - before;
    };
    EXPECT_EQ(ticksOver(20), 4) << "every 5 s while the engine runs";
    // Moves the clock past the idle deadline without counting, as the change of rhythm falls
    // somewhere within this span.
    clock.advanceSeconds(SoundEngine::kIdleAfterPreview);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->engineResting(); }, 10000));
    EXPECT_EQ(output->state(), AudioOutput::State::Paused);
    ASSERT_EQ(ticksOver(5), 1) << "the tick armed before the rest";
    // The tick just counted armed the next one 30 s ahead: none in 29 s, one in the 30th, then two
    // in 60 s.
    EXPECT_EQ(ticksOver(29), 0);
    EXPECT_EQ(ticksOver(1), 1);
    EXPECT_EQ(ticksOver(60), 2);

    controller->keyDownSeen();
    EXPECT_EQ(ticksOver(5), 1) << "a key seen brings the next tick 5 s ahead";
    controller->keyDownSeen();
    controller->keyDownSeen();
    EXPECT_EQ(ticksOver(5), 1) << "once per tick, however many keys";
    // The tick brought forward by the keys arms a resting one again, so the next comes after 25 +
    // 5 = 30 s.
    EXPECT_EQ(ticksOver(25), 0) << "and then rests again";
    EXPECT_EQ(ticksOver(5), 1);

    controller->playPreviewBuffer(std::make_shared<const AudioBuffer>(480, 0.5f), 1.0f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !controller->engineResting(); }, 10000))
        << "the engine's tick tells that it plays again";
    EXPECT_EQ(ticksOver(5), 1);
    // A second step tells a rhythm that is back from a single tick brought forward, as a key would
    // cause.
    EXPECT_EQ(ticksOver(5), 1);

    // Waiting for access keeps its 1.5 s rhythm, resting or not.
    trusted = false;
    clock.advanceSeconds(5);
    clock.advanceSeconds(SoundEngine::kIdleAfterPreview);
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller->engineResting(); }, 10000));
    clock.advanceSeconds(5);
    // The step before let a tick notice the lost access and change the rhythm. Any 3 s then hold
    // two ticks 1.5 s apart, wherever the first one falls.
    EXPECT_EQ(ticksOver(3), 2);
}

TEST_F(AudioControllerTest, RestartsAfterWakeOnlyWithTrust)
{
    make();
    controller->start(state);
    // The clock has not moved yet, so this tick is part of start itself.
    EXPECT_EQ(onAudio([&] { return listenerStarts.load(); }), 1) << "the first trusted tick starts it";
    controller->handleWake();
    EXPECT_EQ(onAudio([&] { return listenerStarts.load(); }), 2);
    trusted = false;
    // No tick has run since trust was withdrawn, so the restart has to ask for access itself
    // instead of relying on the last published answer.
    controller->handleWake();
    controller->restartKeyListener(QStringLiteral("screen unlocked"));
    // Both restart calls have had their turn on the audio thread by now, and neither started the
    // listener.
    EXPECT_EQ(onAudio([&] { return listenerStarts.load(); }), 2);
}

}  // namespace
}  // namespace tacta
