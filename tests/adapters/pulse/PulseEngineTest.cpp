#include "adapters/pulse/AudioDevices.h"
#include "adapters/pulse/PulseOutput.h"
#include "engine/SoundEngine.h"
#include "model/Sample.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/ThreadSwitches.h"
#include "support/pulse/PulseServerTest.h"

#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include <unistd.h>

using namespace tacta;
using namespace std::chrono_literals;
using tacta::test::MonitorRecorder;

namespace {

constexpr float kHeard = 0.05f;
constexpr std::size_t kToneFrames = 4800;
// A null sink gives its monitor the first block up to two seconds after a
// recorder connects, later on a loaded machine: wait on it generously.
constexpr auto kReady = 15000ms;

std::shared_ptr<const KeyTable> toneTable()
{
    std::vector<float> tone(kToneFrames);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = 0.5f * std::sin(float(i) * 2.0f * 3.14159f * 440.0f / 48000.0f);
    auto set = std::make_shared<const SampleSet>(std::vector<SamplePtr>{Sample::make(tone, false)});
    auto table = std::make_shared<KeyTable>();
    for (int c = 0; c < KeyTable::kKeyCount; ++c)
        table->press[c] = set;
    return table;
}

class PulseEngineTest : public tacta::test::PulseServerTest {
protected:

    // Plays key 0 and gives the frame at which `recorder` hears it.
    std::optional<std::size_t> playAndListen(MonitorRecorder& recorder, std::chrono::milliseconds timeout)
    {
        const std::size_t mark = recorder.frameCount();
        engine.play(0, true);
        std::optional<std::size_t> onset;
        waitFor([&] { return (onset = recorder.onsetSince(mark, kHeard)).has_value(); }, timeout);
        return onset;
    }

    bool keyIsHeard(MonitorRecorder& recorder, std::chrono::milliseconds timeout = 10000ms)
    {
        return playAndListen(recorder, timeout).has_value();
    }

    // Waits until `recorder` holds the whole tone heard at `onset` and a second of
    // silence after its last loud frame, so a later mark cannot catch its tail
    // arriving late. On a loaded machine the stream can run dry in the middle of
    // the tone, which then spans more than its own length.
    static bool toneHasEnded(const MonitorRecorder& recorder, std::size_t onset)
    {
        constexpr std::size_t kQuietAfter = 48000;
        return waitFor(
            [&] {
                const std::size_t frames = recorder.frameCount();
                if (frames < onset + kToneFrames + kQuietAfter)
                    return false;
                return recorder.peakSince(frames - kQuietAfter) < kHeard / 2;
            },
            20000ms);
    }

    // Plays a key, waits until it has sounded out, and lets the idle pause come.
    void playThenPauseIdle(MonitorRecorder& monitor)
    {
        engine.setTable(toneTable());
        const auto first = playAndListen(monitor, 10000ms);
        ASSERT_TRUE(first);
        ASSERT_TRUE(toneHasEnded(monitor, *first));
        clock.advanceSeconds(SoundEngine::kIdleAfterKey + 1);
        engine.idleTick();
    }

    // The engine noticed that its start failed (and so backs off).
    bool startFailureNoticed(test::LogCapture& logs)
    {
        return waitFor([&] {
            engine.idleTick();
            for (const auto& line : logs.lines())
                if (line.contains(QStringLiteral("Engine start failed")))
                    return true;
            return false;
        });
    }

    test::FakeClock clock;  // the engine's rules; the output stamps renders with the real clock
    PulseOutput output{systemClock()};
    SoundEngine engine{output, clock};
};

TEST_F(PulseEngineTest, KeySoundReachesTheSink)
{
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    ASSERT_TRUE(monitor.waitUntilReady(kReady));
    engine.setTable(toneTable());
    EXPECT_TRUE(keyIsHeard(monitor));
    EXPECT_EQ(output.currentSink(), QStringLiteral("sink_a"));
    EXPECT_TRUE(waitFor([&] { return output.state() == AudioOutput::State::Running; }));
}

TEST_F(PulseEngineTest, FirstKeyAfterIdlePauseIsHeard)
{
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    ASSERT_TRUE(monitor.waitUntilReady(kReady));
    ASSERT_NO_FATAL_FAILURE(playThenPauseIdle(monitor));
    EXPECT_EQ(output.state(), AudioOutput::State::Paused);
    QThread::msleep(300);
    EXPECT_TRUE(keyIsHeard(monitor));
}

// A program idle in the tray keeps its stream corked for hours: the output's
// thread then sleeps until a key comes. Timing updates woke it every 1.5 s.
TEST_F(PulseEngineTest, TheOutputThreadSleepsWhileTheStreamIsPaused)
{
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    ASSERT_TRUE(monitor.waitUntilReady(kReady));
    ASSERT_NO_FATAL_FAILURE(playThenPauseIdle(monitor));
    ASSERT_EQ(output.state(), AudioOutput::State::Paused);

    const long pid = long(::getpid());
    const long tid = output.renderThreadId();
    const auto switches = [&] { return test::threadSwitches(pid, tid).value_or(-1); };
    // The cork and the flush are answered first: wait for a second without a wake-up.
    long long settled = switches();
    auto settledAt = std::chrono::steady_clock::now();
    ASSERT_TRUE(waitFor(
        [&] {
            const long long now = switches();
            if (now != settled) {
                settled = now;
                settledAt = std::chrono::steady_clock::now();
            }
            return std::chrono::steady_clock::now() - settledAt >= 1s;
        },
        30000ms));
    // QThread::sleep, not waitFor: the span itself is what is measured.
    const long long before = switches();
    QThread::sleep(6);
    EXPECT_LE(switches() - before, 1) << "the paused output's thread woke over 6 s";
    EXPECT_TRUE(keyIsHeard(monitor)) << "and the next key still plays";
}

TEST_F(PulseEngineTest, NextKeyAfterServerRestartSoundsAfterTheRetryWindow)
{
    test::LogCapture logs;
    engine.setTable(toneTable());
    {
        MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
        ASSERT_TRUE(monitor.waitUntilReady(kReady));
        ASSERT_TRUE(keyIsHeard(monitor));
    }
    server.kill();
    ASSERT_TRUE(waitFor([&] { return output.state() == AudioOutput::State::Lost; }));
    engine.play(0, true);  // the broken output is rebuilt, but no server answers
    // The start may fail before play() returns, and play() then backs off at once.
    ASSERT_TRUE(startFailureNoticed(logs));
    engine.play(0, true);  // inside the retry window
    ASSERT_TRUE(server.start());
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    ASSERT_TRUE(monitor.waitUntilReady(kReady));
    EXPECT_FALSE(keyIsHeard(monitor, 500ms)) << "a key inside the retry window must not start anything";
    clock.advanceSeconds(SoundEngine::kStartRetry + 0.1);
    EXPECT_TRUE(keyIsHeard(monitor));
}

TEST_F(PulseEngineTest, SwitchingSinksMovesTheSound)
{
    MonitorRecorder a(QStringLiteral("sink_a.monitor"));
    MonitorRecorder b(QStringLiteral("sink_b.monitor"));
    ASSERT_TRUE(a.waitUntilReady(kReady));
    ASSERT_TRUE(b.waitUntilReady(kReady));
    engine.setTable(toneTable());
    const auto onA = playAndListen(a, 10000ms);
    ASSERT_TRUE(onA);
    ASSERT_TRUE(toneHasEnded(a, *onA));

    // The output is rebuilt on its own thread: a key pressed before that is done
    // may start on the old device and finish on the new one.
    engine.setOutputDevice(QStringLiteral("sink_b"));
    ASSERT_TRUE(waitFor([&] { return output.currentSink() == QStringLiteral("sink_b"); }, 10000ms));
    const std::size_t markA = a.frameCount();
    const auto onB = playAndListen(b, 10000ms);
    ASSERT_TRUE(onB);
    EXPECT_LT(a.peakSince(markA), kHeard);
    ASSERT_TRUE(toneHasEnded(b, *onB));

    engine.setOutputDevice(std::nullopt);
    ASSERT_TRUE(waitFor([&] { return output.currentSink() == QStringLiteral("sink_a"); }, 10000ms));
    const std::size_t markB = b.frameCount();
    EXPECT_TRUE(keyIsHeard(a));
    EXPECT_LT(b.peakSince(markB), kHeard);
}

TEST_F(PulseEngineTest, ChosenSinkThatDisappearsGivesWayToTheDefault)
{
    MonitorRecorder a(QStringLiteral("sink_a.monitor"));
    MonitorRecorder b(QStringLiteral("sink_b.monitor"));
    ASSERT_TRUE(a.waitUntilReady(kReady));
    ASSERT_TRUE(b.waitUntilReady(kReady));
    engine.setTable(toneTable());
    engine.setOutputDevice(QStringLiteral("sink_b"));
    ASSERT_TRUE(keyIsHeard(b));

    QString module;
    for (const QString& line : server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("modules")})
                                   .split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral("sink_name=sink_b")))
            module = line.section(QLatin1Char('\t'), 0, 0);
    ASSERT_FALSE(module.isEmpty());
    server.pactl({QStringLiteral("unload-module"), module});
    // The server moves the stream to its default sink, or drops it and the
    // engine builds it anew there: either way the next key is heard.
    EXPECT_TRUE(waitFor([&] {
        engine.idleTick();
        return output.currentSink() == QStringLiteral("sink_a");
    }));
    EXPECT_TRUE(keyIsHeard(a));
}

// Moving our stream elsewhere, or suspending its sink while it plays, is a
// change of the sound setup: the engine builds the stream anew at once
// instead of waiting for the stall check.
TEST_F(PulseEngineTest, AStreamMovedOrSuspendedUnderUsIsAConfigurationChange)
{
    test::LogCapture logs;
    MonitorRecorder a(QStringLiteral("sink_a.monitor"));
    ASSERT_TRUE(a.waitUntilReady(kReady));
    engine.setTable(toneTable());
    ASSERT_TRUE(keyIsHeard(a));

    const auto changesLogged = [&] {
        int count = 0;
        for (const auto& line : logs.lines())
            count += line.contains(QStringLiteral("Audio configuration changed")) ? 1 : 0;
        return count;
    };
    const auto ourStream = [&] {
        return server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("sink-inputs")})
            .section(QLatin1Char('\t'), 0, 0)
            .trimmed();
    };
    struct Case {
        const char* name;
        QStringList change;
        QStringList undo;
    };
    const Case cases[] = {
        {"moved to another sink", {QStringLiteral("move-sink-input"), QString(), QStringLiteral("sink_b")}, {}},
        {"sink suspended while playing",
         {QStringLiteral("suspend-sink"), QStringLiteral("sink_a"), QStringLiteral("1")},
         {QStringLiteral("suspend-sink"), QStringLiteral("sink_a"), QStringLiteral("0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(waitFor([&] { return output.state() == AudioOutput::State::Running; }));
        const int before = changesLogged();
        QStringList change = c.change;
        if (change[1].isEmpty())
            change[1] = ourStream();
        ASSERT_FALSE(change[1].isEmpty());
        server.pactl(change);
        EXPECT_TRUE(waitFor([&] {
            engine.idleTick();
            return changesLogged() > before;
        }));
        if (!c.undo.isEmpty())
            server.pactl(c.undo);
        EXPECT_TRUE(keyIsHeard(a)) << "the stream is built anew on the default sink";
        EXPECT_EQ(output.currentSink(), QStringLiteral("sink_a"));
    }
}

// A change of device or buffer can land at any moment of the stream's setup,
// also while the server's "ready" is on its way: the stream is rebuilt each
// time and the key after the last change is heard.
TEST_F(PulseEngineTest, ResetsDuringTheStreamSetupLeaveItWorking)
{
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    ASSERT_TRUE(monitor.waitUntilReady(kReady));
    for (int round = 0; round < 400; ++round) {
        output.start();
        // From at once to a little after the stream is ready.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(round % 40 * 50);
        while (std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        output.reset();
    }
    engine.setTable(toneTable());
    EXPECT_TRUE(keyIsHeard(monitor));
}

TEST_F(PulseEngineTest, UnknownSinkFallsBackToTheDefault)
{
    test::LogCapture logs;
    MonitorRecorder monitor(QStringLiteral("sink_a.monitor"));
    ASSERT_TRUE(monitor.waitUntilReady(kReady));
    engine.setTable(toneTable());
    engine.setOutputDevice(QStringLiteral("no_such_sink"));
    EXPECT_TRUE(keyIsHeard(monitor));
    EXPECT_TRUE(waitFor([&] {
        for (const auto& line : logs.lines())
            if (line.contains(QStringLiteral("Set output device failed")))
                return true;
        return false;
    }));
}

TEST_F(PulseEngineTest, DevicesAndMicrophoneUseFollowTheServer)
{
    AudioDevices devices;
    int notices = 0;
    devices.addSystemListeners([&] { ++notices; });
    ASSERT_TRUE(waitFor([&] { return devices.isReady(); }));

    const auto outputs = devices.outputDevices();
    ASSERT_EQ(outputs.size(), 2u);
    EXPECT_EQ(outputs[0].uid, QStringLiteral("sink_a"));
    EXPECT_EQ(outputs[0].name, QStringLiteral("SinkA"));
    EXPECT_EQ(outputs[1].uid, QStringLiteral("sink_b"));
    EXPECT_EQ(devices.inputDevices().size(), 1u);  // the microphone, never a monitor
    EXPECT_EQ(devices.defaultOutputUid(), QStringLiteral("sink_a"));
    EXPECT_FALSE(devices.microphoneInUse());

    {
        // This program recording does not make the microphone busy.
        MonitorRecorder own(QStringLiteral("mic"));
        ASSERT_TRUE(own.waitUntilReady(kReady));
        QThread::msleep(300);
        EXPECT_EQ(devices.otherProcessUsesInput(), AudioDevices::InputUse::No);
    }

    {
        // A call program that paused its capture is not on a call.
        test::ForeignRecording call(QStringLiteral("mic"), 1);
        ASSERT_TRUE(call.waitUntilReady(kReady));
        call.setCorked(false);
        EXPECT_TRUE(waitFor([&] { return devices.microphoneInUse(); }));
        call.setCorked(true);
        EXPECT_TRUE(waitFor([&] { return !devices.microphoneInUse(); }));
    }
    EXPECT_TRUE(waitFor([&] { return !devices.microphoneInUse(); }));

    QProcess parec;
    parec.setProcessEnvironment(server.environment());
    parec.setStandardOutputFile(QProcess::nullDevice());
    parec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("mic")});
    ASSERT_TRUE(parec.waitForStarted());
    EXPECT_TRUE(waitFor([&] { return devices.microphoneInUse(); }));
    parec.kill();
    parec.waitForFinished();
    EXPECT_TRUE(waitFor([&] { return !devices.microphoneInUse(); }));

    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                  QStringLiteral("sink_name=sink_c"), QStringLiteral("sink_properties=device.description=SinkC")});
    EXPECT_TRUE(waitFor([&] { return devices.outputDevices().size() == 3; }));
    server.pactl({QStringLiteral("set-default-sink"), QStringLiteral("sink_c")});
    EXPECT_TRUE(waitFor([&] { return devices.defaultOutputUid() == QStringLiteral("sink_c"); }));
    EXPECT_GT(notices, 0);

    server.kill();
    EXPECT_TRUE(waitFor([&] { return devices.outputDevices().empty(); }));
    EXPECT_EQ(devices.otherProcessUsesInput(), AudioDevices::InputUse::Undetermined);
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(waitFor([&] { return devices.outputDevices().size() == 2; }, 8000ms));
}

}  // namespace
