/*
 * Drives a Recorder through opening, recording, stopping and refusal with a fake capture and a
 * fake clock, so neither a microphone nor five real seconds are needed. A test calls start(), lets
 * the capture grant or refuse, and runs the event loop until the status changes; only then does it
 * feed samples and advance the clock. The fixture keeps what the recorder hands out: the changes
 * of the recording flag, the number of finished recordings, and the samples and rate of the last
 * one. The same fake clock is passed for both clock arguments, and its wall time can be set
 * separately.
 */
#include "usersounds/Recorder.h"

#include "support/FakeCapture.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace tacta {
namespace {

using Failure = AudioCapture::Failure;
using Status = Recorder::Status;

class RecorderTest : public ::testing::Test {
protected:
    // The flag callback is set before any start, so flags holds every change in order; one full
    // recording gives {true, false}.
    RecorderTest()
    {
        recorder.setRecordingFlag([this](bool on) { flags.push_back(on); });
    }

    // Only asks for the microphone: the status stays Starting until the capture answers. The
    // finish callback counts its calls, which tells no recording from an empty one.
    void start()
    {
        recorder.start([this](std::vector<float> samples, double rate) {
            ++finishes;
            finished = std::move(samples);
            finishedRate = rate;
        });
    }
    // Runs the queued start outcome.
    void settle(Status expected)
    {
        // The answer of the capture takes effect in the event loop, so the status can't be checked
        // right after grant() or refuse(). The 10 s are real time, not time of the fake clock. A
        // timeout leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.status() == expected; }, 10000))
            << "status " << int(recorder.status());
    }
    // The order matters: grant() answers the request that start() has made, and samples may be fed
    // once the status is Recording.
    void startRecording(double rate = 48000, int channels = 1)
    {
        start();
        capture.grant(rate, channels);
        settle(Status::Recording);
    }

    // Declared before the recorder, which works on them, so that they are built first and
    // destroyed last.
    test::FakeCapture capture;
    test::FakeClock clock;
    Recorder recorder{capture, clock, clock};
    std::vector<bool> flags;
    int finishes = 0;
    std::vector<float> finished;
    double finishedRate = 0;
};

// Five calls of start() are made in all, three while the microphone opens and one while it records
// among them. The capture must be started once and the finish callback must run once.
TEST_F(RecorderTest, ASecondStartWhileTheMicrophoneOpensIsRefused)
{
    start();
    EXPECT_EQ(recorder.status(), Status::Starting);
    start();
    start();
    EXPECT_EQ(capture.starts, 1);
    capture.grant();
    settle(Status::Recording);
    start();
    EXPECT_EQ(capture.starts, 1);
    EXPECT_EQ(flags, std::vector<bool>{true});
    recorder.stop();
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(finishes, 1);
}

TEST_F(RecorderTest, StartOutcomesSetStatusProblemAndLog)
{
    // One row is one start: the status before it, the answer of the capture, and the status,
    // problem text and logging that must follow.
    struct Case {
        const char* name;
        Status before;
        Failure failure;
        Status after;
        std::optional<QString> problem;
        bool logged;
    };
    // A marker that the recorder never returns. It stands for "the problem is unchanged" and is
    // replaced below by the text that the preparing failure left.
    const QString kept = QStringLiteral("an earlier problem");
    // A refusal leads to Denied and leaves the problem alone; the other failures set their own
    // text. From Denied, NoMicrophone leads back to Idle, but StartFailed stays in Denied.
    const Case cases[] = {
        {"no microphone", Status::Idle, Failure::NoMicrophone, Status::Idle, Recorder::kNoMicrophone, false},
        {"no format", Status::Idle, Failure::NoUsableFormat, Status::Idle, Recorder::kNoMicrophone, true},
        {"muted", Status::Idle, Failure::Muted, Status::Idle, Recorder::kMuted, false},
        {"start failed", Status::Idle, Failure::StartFailed, Status::Idle, Recorder::kStartFailed, true},
        {"refused", Status::Idle, Failure::Refused, Status::Denied, kept, false},
        {"refused again", Status::Denied, Failure::Refused, Status::Denied, kept, false},
        {"granted, no microphone", Status::Denied, Failure::NoMicrophone, Status::Idle, Recorder::kNoMicrophone,
         false},
        {"granted, start failed", Status::Denied, Failure::StartFailed, Status::Denied, Recorder::kStartFailed, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These hide the fixture's members, so that each row begins with a recorder that has no
        // status or problem from the row before.
        test::FakeCapture capture;
        test::FakeClock clock;
        Recorder recorder(capture, clock, clock);
        // Bring the recorder to its starting state, with a problem to keep or replace.
        recorder.start({});
        // This failure leaves kStartFailed as the problem, which shows later whether the tested
        // start keeps or replaces it.
        capture.refuse(Failure::StartFailed);
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.status() != Status::Starting; }, 10000));
        // Denied is reached by a second, refused start, which leaves the earlier problem in place,
        // as the assertion on problem() confirms.
        if (c.before == Status::Denied) {
            recorder.start({});
            capture.refuse(Failure::Refused);
            ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.status() == Status::Denied; }, 10000));
        }
        ASSERT_EQ(recorder.status(), c.before);
        ASSERT_EQ(recorder.problem(), Recorder::kStartFailed);
        const std::optional<QString> expected = c.problem == kept ? Recorder::kStartFailed : c.problem;

        // Created only now, so that the entry logged by the preparing failure isn't counted.
        test::LogCapture log;
        int finishes = 0;
        recorder.start([&finishes](std::vector<float>, double) { ++finishes; });
        capture.refuse(c.failure, QStringLiteral("detail"));
        // Waits for any status but Starting, so a wrong outcome shows up in the comparison below
        // and not as a timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.status() != Status::Starting; }, 10000));
        EXPECT_EQ(recorder.status(), c.after);
        EXPECT_EQ(recorder.problem(), expected);
        EXPECT_EQ(!log.records().empty(), c.logged) << qPrintable(log.lines().join(QLatin1Char('\n')));
        // After a failed start there is nothing to stop, so the finish callback must not run even
        // now.
        recorder.stop();
        EXPECT_EQ(finishes, 0);
    }
}

TEST_F(RecorderTest, FailedStartLogsTheReason)
{
    test::LogCapture log;
    start();
    capture.refuse(Failure::StartFailed, QStringLiteral("Device or resource busy"));
    settle(Status::Idle);
    EXPECT_TRUE(log.contains(QStringLiteral("Recording failed to start: Device or resource busy")))
        << qPrintable(log.lines().join(QLatin1Char('\n')));
}

TEST_F(RecorderTest, StopsByItselfAtTheFirstMeterStepAtFiveSeconds)
{
    // At 1000 Hz, 100 samples last 100 ms, so each feed matches the clock step that follows it.
    startRecording(1000);
    const std::vector<float> tenth(100, 0.5f);
    int steps = 0;
    QObject::connect(&recorder, &Recorder::elapsedChanged, [&] { ++steps; });
    // The limit on the fake clock ends the loop if the recorder never stops by itself.
    while (recorder.status() == Status::Recording && clock.seconds() < 2000) {
        capture.feed(tenth);
        clock.advance(std::chrono::milliseconds(100));
    }
    EXPECT_EQ(recorder.status(), Status::Idle);
    EXPECT_GE(recorder.elapsed(), 5.0);
    // The recorder stops at a meter step, so the length may pass 5 s by less than one step of 1/30
    // s; 1e-9 allows for floating-point error.
    EXPECT_LT(recorder.elapsed(), 5.0 + 1.0 / 30 + 1e-9);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(finishedRate, 1000);
    // Samples come in blocks of 100, so the count may be one block off 5 s * 1000 Hz = 5000.
    EXPECT_NEAR(double(finished.size()), 5000.0, 100.0);
    EXPECT_EQ(recorder.level(), 0);
    EXPECT_EQ(clock.armedCount(), 0u) << "no meter step left armed";
    // 5 s at 30 steps a second make about 150 steps; 140 leaves some room.
    EXPECT_GT(steps, 140);  // one step per 1/30 s
    EXPECT_EQ(flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(capture.stops, 1);
}

TEST_F(RecorderTest, ElapsedFollowsTheMonotonicClockNotTheWallClock)
{
    startRecording();
    // Measured by the wall clock, the recording would now be two hours long and would have stopped
    // at the five-second limit.
    clock.setWall(clock.wall() + std::chrono::hours(2));  // the clock is set forward
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(recorder.status(), Status::Recording);
    EXPECT_NEAR(recorder.elapsed(), 0.5, 1.0 / 30);
    clock.setWall(clock.wall() - std::chrono::hours(5));  // and back, past the start
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_NEAR(recorder.elapsed(), 1.0, 1.0 / 30);
    recorder.stop();
    EXPECT_NEAR(recorder.elapsed(), 1.0, 1.0 / 30) << "the length of the last recording stays";
}

TEST_F(RecorderTest, MeterReadsTheCollectorWhileRecording)
{
    startRecording();
    // The amplitude for -25 dBFS is about 0.056. It lies halfway between -50 and 0 dBFS, hence the
    // level of 0.5.
    const std::vector<float> quarter(1024, std::pow(10.0f, -25.0f / 20.0f));
    capture.feed(quarter);
    // The level is brought up to date at a meter step, so one step has to pass after the feed.
    clock.advance(Recorder::kMeterStep);
    EXPECT_NEAR(recorder.level(), 0.5, 1e-3);
    recorder.stop();
    EXPECT_EQ(recorder.level(), 0);
}

TEST_F(RecorderTest, StereoInputIsStoredAsTheAverageAtTheInputRate)
{
    startRecording(44100, 2);
    // Two interleaved frames: (0.2 + 0.6) / 2 = 0.4 and (-1 + 1) / 2 = 0.
    capture.feed({0.2f, 0.6f, -1.0f, 1.0f}, 2);
    // A recording keeps no more than the time it ran. 10 ms at 44100 Hz leave room for 441 frames,
    // so neither of the two is cut.
    clock.advance(std::chrono::milliseconds(10));
    recorder.stop();
    EXPECT_EQ(finishedRate, 44100);
    ASSERT_EQ(finished.size(), 2u);
    EXPECT_FLOAT_EQ(finished[0], 0.4f);
    EXPECT_FLOAT_EQ(finished[1], 0.0f);
}

// A source may deliver ahead of real time (PulseAudio's sine source does by
// up to two seconds): a recording keeps no more than the time it ran, the
// newest of what came, and never more than five seconds.
TEST_F(RecorderTest, KeepsNoMoreThanTheTimeRecordedFromASourceAheadOfTime)
{
    struct Case {
        const char* name;
        int ms;           // how long it records
        bool leftToStop;  // the recorder stops by itself
        std::size_t kept; // at 1 kHz
    };
    const Case cases[] = {
        {"a press of 2.2 s", 2200, false, 2200},
        {"left to stop", 6000, true, 5000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startRecording(1000);
        // Two seconds at once as the stream opens, then at real time.
        std::vector<float> ahead(2000);
        // Each sample holds its own position in the stream, so its value tells which part was
        // kept. Whole numbers of this size are exact in a float.
        for (std::size_t i = 0; i < ahead.size(); ++i)
            ahead[i] = float(i);
        capture.feed(ahead);
        float next = float(ahead.size());
        // The press of 2.2 s takes 22 rounds: 2000 + 2200 = 4200 samples come in, and about the
        // last 2200 are kept. The other case allows 60 rounds, but the status ends it after about
        // 5 s.
        for (int t = 0; t < c.ms / 100 && recorder.status() == Status::Recording; ++t) {
            std::vector<float> tenth(100);
            for (float& sample : tenth)
                sample = next++;
            // Fed before the clock moves: if the recorder stops inside advance(), this block has
            // already come in and next - 1 is its newest sample.
            capture.feed(tenth);
            clock.advance(std::chrono::milliseconds(100));
        }
        if (!c.leftToStop) {
            ASSERT_EQ(recorder.status(), Status::Recording);
            recorder.stop();
        }
        EXPECT_EQ(recorder.status(), Status::Idle);
        // One meter step of 1/30 s is about 33 samples at 1 kHz, which is the tolerance here. It
        // is an ASSERT because front() and back() need samples.
        ASSERT_NEAR(double(finished.size()), double(c.kept), 1000.0 / 30);
        EXPECT_EQ(finished.back(), next - 1) << "the newest are kept";
        EXPECT_EQ(finished.front(), next - float(finished.size()));
    }
}

TEST_F(RecorderTest, StopAndDismissOnlyActInTheirOwnStates)
{
    // Without a recording stop() does nothing: it neither reaches the capture nor calls back.
    recorder.stop();
    EXPECT_EQ(finishes, 0);
    EXPECT_EQ(capture.stops, 0);

    start();
    capture.refuse(Failure::Refused);
    settle(Status::Denied);
    recorder.stop();
    EXPECT_EQ(finishes, 0);

    recorder.dismissDenied();
    EXPECT_EQ(recorder.status(), Status::Idle);

    startRecording();
    // Dismissing acts only in Denied and must not end a running recording.
    recorder.dismissDenied();
    EXPECT_EQ(recorder.status(), Status::Recording);
    recorder.stop();
    // The second stop() finds the recorder idle and must not deliver the recording again.
    recorder.stop();
    EXPECT_EQ(finishes, 1);
}

TEST_F(RecorderTest, ARecorderGoneBeforeTheMicrophoneAnswersStopsTheCapture)
{
    test::FakeCapture capture;
    test::FakeClock clock;
    int finishes = 0;
    {
        // The inner scope destroys the recorder while its request is still unanswered; the capture
        // and the counter outlive it and can be checked.
        Recorder recorder(capture, clock, clock);
        recorder.start([&finishes](std::vector<float>, double) { ++finishes; });
    }
    EXPECT_EQ(capture.stops, 1);
    EXPECT_FALSE(capture.pending());
    EXPECT_EQ(finishes, 0);
}

}  // namespace
}  // namespace tacta
