#include "app/AppState.h"
#include "app/MuteWatcher.h"
#include "app/MySoundsController.h"
#include "adapters/pulse/AudioDevices.h"
#include "platform/Clock.h"
#include "adapters/pulse/PulseCapture.h"
#include "platform/Scheduler.h"
#include "support/AudioFiles.h"
#include "support/pulse/PulseServer.h"
#include "support/TempDir.h"
#include "usersounds/CustomSoundStore.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace tacta {
namespace {

// The frequency of a steady tone from its rising zero crossings.
double toneFrequency(const std::vector<float>& samples, double rate)
{
    std::vector<std::size_t> rises;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        if (samples[i - 1] < 0 && samples[i] >= 0)
            rises.push_back(i);
    }
    if (rises.size() < 3)
        return 0;
    return double(rises.size() - 1) * rate / double(rises.back() - rises.front());
}

// A private sound server whose default input is a 440 Hz sine at 44.1 kHz.
class RecordingWithPulse : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.start()) << qPrintable(server.error());
        server.pactl({QStringLiteral("load-module"), QStringLiteral("module-sine-source"),
                      QStringLiteral("source_name=sine"), QStringLiteral("rate=44100"),
                      QStringLiteral("frequency=440")});
        server.pactl({QStringLiteral("set-default-source"), QStringLiteral("sine")});
        ASSERT_TRUE(server.pactl({QStringLiteral("get-default-source")}).contains(QStringLiteral("sine")));
    }

    Recorder& recorder() { return controller->recorder(); }
    void waitForStatus(Recorder::Status status, int ms = 20000)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder().status() == status; }, ms))
            << "status " << int(recorder().status());
    }

    test::PulseServer server;
    test::TempDir root;
    AppState state;
    PulseCapture capture;
    std::unique_ptr<MySoundsController> controller = std::make_unique<MySoundsController>(
        state, std::make_unique<CustomSoundStore>(root.file("UserSounds")), capture, systemClock(), mainScheduler());
};

TEST_F(RecordingWithPulse, ATwoSecondRecordingStoresTheTone)
{
    // The span the test kept the recording going, measured, not assumed: on
    // a busy machine the stop may come well after the two seconds.
    QElapsedTimer span;
    span.start();
    controller->toggleRecording();
    waitForStatus(Recorder::Status::Recording);
    EXPECT_TRUE(state.isRecordingOwnSound());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder().elapsed() >= 2.0; }, 30000));
    EXPECT_GT(recorder().level(), 0.5) << "the sine plays at full scale";
    // A machine busy enough may reach the stop at five seconds first.
    if (recorder().status() == Recorder::Status::Recording)
        controller->toggleRecording();
    const qint64 spanMs = span.elapsed();
    EXPECT_EQ(recorder().status(), Recorder::Status::Idle);
    EXPECT_FALSE(state.isRecordingOwnSound());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.userSounds().isEmpty() || controller->message(); }, 60000));
    ASSERT_EQ(controller->message(), std::nullopt);

    const UserSound sound = state.userSounds().first();
    EXPECT_EQ(sound.name, QStringLiteral("Recording 1"));
    // The source holds what was recorded until the stop, converted to 48 kHz:
    // the two seconds less what the capture still held back, and never more
    // than the time the test let it run nor more than the recorder keeps,
    // although the server's sine source renders ahead of the clock (by up to
    // 2 s until it hears of our stream's shorter latency).
    EXPECT_GT(sound.sourceDurationMs.value_or(0), 1500);
    EXPECT_LE(sound.sourceDurationMs.value_or(0), std::min(spanMs, qint64(Recorder::kMaxSeconds * 1000)));
    for (const QString& path : {controller->store().processedPath(sound.id), controller->store().sourcePath(sound.id)}) {
        const auto wav = test::readAudioFile(path);
        ASSERT_TRUE(wav.has_value()) << qPrintable(path);
        EXPECT_EQ(wav->rate, 48000);
        EXPECT_EQ(wav->channels, 1);
        EXPECT_NEAR(toneFrequency(wav->samples, wav->rate), 440.0, 2.0) << qPrintable(path);
    }
}

TEST_F(RecordingWithPulse, ARecordingLeftRunningStopsByItselfAfterFiveSeconds)
{
    int finishes = 0;
    std::size_t count = 0;
    double rate = 0;
    recorder().start([&](std::vector<float> samples, double sampleRate) {
        ++finishes;
        count = samples.size();
        rate = sampleRate;
    });
    waitForStatus(Recorder::Status::Recording);
    waitForStatus(Recorder::Status::Idle, 60000);
    EXPECT_EQ(finishes, 1);
    EXPECT_GE(recorder().elapsed(), Recorder::kMaxSeconds);
    EXPECT_EQ(rate, 44100);
    EXPECT_GT(double(count) / rate, 4.0);
    EXPECT_LE(double(count) / rate, Recorder::kMaxSeconds);
    EXPECT_EQ(recorder().level(), 0);
    recorder().stop();
    EXPECT_EQ(finishes, 1);
}

// From the sine source, which delivers ahead of real time, and from one that
// runs at real time (a clocked null source), a recording keeps no more than
// the time it ran, and no more than five seconds when left to stop.
TEST_F(RecordingWithPulse, KeepsNoMoreThanTheTimeRecordedFromASourceAheadOrAtRealTime)
{
    server.pactl({QStringLiteral("load-module"), QStringLiteral("module-null-source"),
                  QStringLiteral("source_name=steady"), QStringLiteral("rate=44100")});
    for (const char* source : {"sine", "steady"}) {
        server.pactl({QStringLiteral("set-default-source"), QString::fromLatin1(source)});
        for (const bool leftToStop : {false, true}) {
            SCOPED_TRACE(std::string(source) + (leftToStop ? ", left to stop" : ", a press of 2 s"));
            std::optional<double> seconds;
            QElapsedTimer span;
            span.start();
            recorder().start([&](std::vector<float> samples, double rate) { seconds = double(samples.size()) / rate; });
            waitForStatus(Recorder::Status::Recording);
            if (leftToStop) {
                waitForStatus(Recorder::Status::Idle, 60000);
            } else {
                ASSERT_TRUE(QTest::qWaitFor([&] { return recorder().elapsed() >= 2.0; }, 30000));
                recorder().stop();
            }
            const double spanSeconds = double(span.elapsed()) / 1000;
            ASSERT_TRUE(seconds.has_value());
            EXPECT_LE(*seconds, std::min(spanSeconds, Recorder::kMaxSeconds));
            EXPECT_GT(*seconds, leftToStop ? 4.0 : 1.5) << "what came by the stop is kept";
        }
    }
}

TEST_F(RecordingWithPulse, InputsThatCannotRecordSayWhy)
{
    struct Case {
        const char* name;
        QStringList setup;
        QString problem;
    };
    const Case cases[] = {
        {"muted input", {QStringLiteral("set-source-mute"), QStringLiteral("sine"), QStringLiteral("1")},
         Recorder::kMuted},
        {"only a monitor", {QStringLiteral("set-default-source"), QStringLiteral("sink_a.monitor")},
         Recorder::kNoMicrophone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.pactl(c.setup);
        controller->toggleRecording();
        EXPECT_EQ(recorder().status(), Recorder::Status::Starting);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder().status() != Recorder::Status::Starting; }, 20000));
        EXPECT_EQ(recorder().problem(), c.problem);
        EXPECT_EQ(recorder().status(), Recorder::Status::Idle);
        EXPECT_FALSE(state.isRecordingOwnSound());
    }
    // Back on a working input, the next press records and clears the problem.
    server.pactl({QStringLiteral("set-source-mute"), QStringLiteral("sine"), QStringLiteral("0")});
    server.pactl({QStringLiteral("set-default-source"), QStringLiteral("sine")});
    controller->toggleRecording();
    waitForStatus(Recorder::Status::Recording);
    EXPECT_EQ(recorder().problem(), std::nullopt);
    controller->toggleRecording();
}

TEST_F(RecordingWithPulse, WithoutASoundServerThereIsNoMicrophone)
{
    server.kill();
    controller->toggleRecording();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder().problem().has_value(); }, 20000));
    EXPECT_EQ(recorder().problem(), Recorder::kNoMicrophone);
    EXPECT_EQ(recorder().status(), Recorder::Status::Idle);
}

TEST_F(RecordingWithPulse, OurOwnRecordingIsNotTakenForACall)
{
    AudioDevices devices;
    ASSERT_TRUE(QTest::qWaitFor([&] { return devices.isReady(); }, 10000));
    MuteWatcher watcher(devices, nullptr);
    state.setMuteOnCall(true);
    watcher.start(state);

    // Another program records: that is a call.
    QProcess parec;
    parec.setProcessEnvironment(server.environment());
    parec.setStandardOutputFile(QProcess::nullDevice());
    parec.start(QStringLiteral("parec"), {QStringLiteral("--device=sine")});
    ASSERT_TRUE(parec.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.micInUse(); }, 10000));

    int switchedOn = 0;
    QObject::connect(&state, &AppState::micInUseChanged, [&] { switchedOn += state.micInUse() ? 1 : 0; });
    controller->toggleRecording();
    waitForStatus(Recorder::Status::Recording);
    EXPECT_FALSE(state.micInUse());
    // Our stream shows up among the server's recordings while we record.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return server.pactl({QStringLiteral("list"), QStringLiteral("short"), QStringLiteral("source-outputs")})
                       .count(QLatin1Char('\n')) >= 2;
        },
        10000));
    watcher.refreshDevices();
    EXPECT_FALSE(state.micInUse());
    EXPECT_EQ(switchedOn, 0);

    controller->toggleRecording();
    EXPECT_TRUE(state.micInUse()) << "the other program still records";
    parec.kill();
    parec.waitForFinished();
}

}  // namespace
}  // namespace tacta
