#include "engine/LateCycle.h"
#include "engine/Watchdogs.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace tacta {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

constexpr nanoseconds kBudget = 2'666'666ns;  // 128 frames at 48 kHz

// One thing the render side lives through.
struct Step {
    enum Kind { begin, stop, render, underflow, wait } kind;
    double value = 0;           // wait: seconds; render, underflow: ms the thread was runnable in all (< 0: unknown)
    bool meantToPlay = true;    // underflow
    bool counts = false;        // underflow: expected
};

std::optional<nanoseconds> busyAt(double ms)
{
    if (ms < 0)
        return std::nullopt;
    return std::chrono::duration_cast<nanoseconds>(std::chrono::duration<double, std::milli>(ms));
}

// Runs the steps, checking how each underflow is judged and the count at the end.
void run(const char* name, const std::vector<Step>& steps)
{
    test::FakeClock clock;
    LateCycleCounter counter(clock);
    std::uint64_t expected = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        switch (s.kind) {
        case Step::begin:
            counter.began(kBudget);
            break;
        case Step::stop:
            counter.stopped();
            break;
        case Step::render:
            counter.rendering(busyAt(s.value));
            break;
        case Step::wait:
            clock.advanceSeconds(s.value);
            break;
        case Step::underflow:
            EXPECT_EQ(counter.underflow(s.meantToPlay, busyAt(s.value)), s.counts) << name << ", step " << i;
            expected += s.counts ? 1 : 0;
            break;
        }
    }
    EXPECT_EQ(counter.lateCycles(), expected) << name;
}

TEST(LateCycleCounter, OnlyALateRenderOfAStreamMeantToPlayCounts)
{
    using S = Step;
    const struct {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"just connected: nothing written yet, even with a held-up thread",
         {{S::begin}, {S::render, 0}, {S::wait, 0.2}, {S::underflow, 5, true, false}}},
        {"paused (corked or drained)",
         {{S::begin}, {S::render, 0}, {S::wait, 5}, {S::stop}, {S::underflow, 5, true, false}}},
        {"being rebuilt: not meant to play",
         {{S::begin}, {S::render, 0}, {S::wait, 5}, {S::underflow, 5, false, false}}},
        {"never began",
         {{S::render, 0}, {S::wait, 5}, {S::underflow, 5, true, false}}},
        {"resumed: the settling starts over",
         {{S::begin}, {S::render, 0}, {S::wait, 5}, {S::stop}, {S::begin}, {S::wait, 0.5},
          {S::underflow, 5, true, false}, {S::wait, 0.6}, {S::underflow, 10, true, true}}},
        {"playing, the thread was ready in time: the server asked late",
         {{S::begin}, {S::render, 0}, {S::wait, 2}, {S::render, 0.3}, {S::underflow, 0.4, true, false}}},
        {"playing, the last cycle held the thread for a whole buffer",
         {{S::begin}, {S::render, 0}, {S::wait, 2}, {S::render, 3}, {S::underflow, 3.1, true, true}}},
        {"playing, held up since the last render",
         {{S::begin}, {S::render, 0}, {S::wait, 2}, {S::underflow, 2.7, true, true}}},
        {"playing, just under a buffer",
         {{S::begin}, {S::render, 0}, {S::wait, 2}, {S::render, 2.6}, {S::underflow, 2.65, true, false}}},
        {"no measure of the thread: a settled underflow counts",
         {{S::begin}, {S::render, -1}, {S::wait, 2}, {S::underflow, -1, true, true},
          {S::underflow, -1, false, false}}},
    };
    for (const auto& c : cases)
        run(c.name, c.steps);
}

// The render side and the overload window together, on one injected clock:
// underflows of starts, resumes and pauses never make up an overload, three
// real late cycles within 60 s switch the buffer once.
TEST(LateCycleCounter, OnlyRealLateCyclesSwitchTheBufferOnce)
{
    test::FakeClock clock;
    LateCycleCounter counter(clock);
    OverloadWindow window;
    std::uint64_t seen = 0;
    int switches = 0;
    auto poll = [&] {
        for (; seen < counter.lateCycles(); ++seen)
            switches += window.note(clock.monotonic()) ? 1 : 0;
    };

    // A minute of idle pauses and resumes, each one running dry as it starts.
    double busy = 0;
    for (int i = 0; i < 12; ++i) {
        counter.began(kBudget);
        counter.rendering(busyAt(busy += 20));  // a slow first render
        clock.advanceSeconds(0.1);
        counter.underflow(true, busyAt(busy));
        clock.advanceSeconds(4.8);
        counter.stopped();
        counter.underflow(false, busyAt(busy));
        clock.advanceSeconds(0.1);
        poll();
    }
    EXPECT_EQ(counter.lateCycles(), 0u);

    // Playing: the server's own delays, with the thread on time, are not ours.
    counter.began(kBudget);
    for (int i = 0; i < 100; ++i) {
        counter.rendering(busyAt(busy += 0.2));
        clock.advanceSeconds(0.5);
        counter.underflow(true, busyAt(busy + 0.05));
        poll();
    }
    EXPECT_EQ(switches, 0);

    // Three real late cycles 25 s apart switch once; more do not switch again.
    for (int i = 0; i < 6; ++i) {
        counter.rendering(busyAt(busy += 4));
        EXPECT_TRUE(counter.underflow(true, busyAt(busy)));
        poll();
        EXPECT_EQ(switches, i >= 2 ? 1 : 0) << "late cycle " << i;
        clock.advanceSeconds(25);
    }
}

}  // namespace
}  // namespace tacta
