/*
 * Checks when two kinds of delayed writer run the closures handed to them, on a fake clock, so no
 * test really waits. Requests and later moments are reached by advancing the clock, and each
 * closure that runs records its time and value in the fixture's list. A debounced writer waits
 * anew after each request, while a throttled one counts from the first request; both run just the
 * latest closure.
 */
#include "model/DelayedWriters.h"

#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace std::chrono_literals;
using tacta::test::FakeClock;

namespace {

struct Write {
    // Seconds since the start of the test, not the clock's own reading.
    double at;
    int value;
};

class WriterTimeline : public ::testing::Test {
protected:
    // Asks at the given times (seconds from the start) with closures 1, 2, 3...
    template <typename Writer>
    void askAt(Writer& writer, double at, int value)
    {
        // The clock moves before the request is made, so a write due by then runs first. The cast
        // is needed because seconds held as a double do not convert to nanoseconds by themselves.
        clock.advanceTo(start + std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(at)));
        writer.schedule([this, value] { writes.push_back({clock.seconds() - startSeconds, value}); });
    }
    void runUntil(double at)
    {
        clock.advanceTo(start + std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(at)));
    }

    // Declared first, because the two start values below are read from it during construction.
    FakeClock clock;
    std::chrono::nanoseconds start = clock.monotonic();
    double startSeconds = clock.seconds();
    std::vector<Write> writes;
};

TEST_F(WriterTimeline, DebouncedWritesOnceAfterTheLastRequestWithTheLastClosure)
{
    // Each request restarts the 400 ms: the last one comes at 0.6 s, so the write is due at 1.0 s.
    tacta::DebouncedWriter writer(400ms, clock);
    askAt(writer, 0.0, 1);
    askAt(writer, 0.3, 2);
    askAt(writer, 0.6, 3);
    runUntil(0.99);
    EXPECT_TRUE(writes.empty());
    runUntil(5.0);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NEAR(writes[0].at, 1.0, 1e-9);
    EXPECT_EQ(writes[0].value, 3);
}

TEST_F(WriterTimeline, DebouncedFlushRunsAtOnceAndTheArmedTaskNeverRuns)
{
    tacta::DebouncedWriter writer(400ms, clock);
    writer.flush();  // nothing pending: nothing happens
    askAt(writer, 0.0, 1);
    writer.flush();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NEAR(writes[0].at, 0.0, 1e-9);
    runUntil(10.0);
    EXPECT_EQ(writes.size(), 1u);
}

TEST_F(WriterTimeline, DebouncedTaskOfADestroyedWriterDoesNothing)
{
    {
        // The inner scope destroys the writer while its task is still due at 0.4 s.
        tacta::DebouncedWriter writer(400ms, clock);
        askAt(writer, 0.0, 1);
    }
    runUntil(1.0);
    EXPECT_TRUE(writes.empty());
}

TEST_F(WriterTimeline, ThrottledWritesOncePerIntervalFromTheFirstRequest)
{
    // The request at 0 s sets the write for 30 s, and later ones just replace the closure. The
    // request at 31 s starts a new interval, which ends at 61 s.
    tacta::ThrottledWriter writer(30s, clock);
    askAt(writer, 0, 1);
    askAt(writer, 10, 2);
    askAt(writer, 29, 3);
    runUntil(30);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_NEAR(writes[0].at, 30, 1e-9);
    EXPECT_EQ(writes[0].value, 3);
    askAt(writer, 31, 4);
    runUntil(60.9);
    EXPECT_EQ(writes.size(), 1u);
    runUntil(61);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NEAR(writes[1].at, 61, 1e-9);
    EXPECT_EQ(writes[1].value, 4);
}

TEST_F(WriterTimeline, ThrottledFlushLeavesTheOldTimerToRunLaterRequests)
{
    // The flush at 10 s does not cancel the timer set for 30 s. The request at 20 s relies on that
    // timer, so it is written at 30 s and not at 50 s.
    tacta::ThrottledWriter writer(30s, clock);
    writer.flush();
    EXPECT_TRUE(writes.empty());
    askAt(writer, 0, 1);
    runUntil(10);
    writer.flush();
    askAt(writer, 20, 2);
    runUntil(100);
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_NEAR(writes[0].at, 10, 1e-9);
    EXPECT_EQ(writes[0].value, 1);
    EXPECT_NEAR(writes[1].at, 30, 1e-9);  // the first timer runs the request of 20 s
    EXPECT_EQ(writes[1].value, 2);
}

}  // namespace
