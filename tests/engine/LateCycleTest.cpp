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
struct CycleStep {
    enum Kind { begin, stop, render, underflow, wait } kind;
    // wait: seconds; render, underflow: ms the thread has waited for a processor
    // in all (< 0: no measure of the thread); render: ms the render took.
    double value = 0;
    bool meantToPlay = true;  // underflow
    bool counts = false;      // underflow: expected
    double onProcessor = 0;   // render, underflow: ms on a processor in all
    double took = 0.05;       // render: ms
};

nanoseconds msToNs(double ms)
{
    return std::chrono::duration_cast<nanoseconds>(std::chrono::duration<double, std::milli>(ms));
}

std::optional<ThreadTimes> timesAt(const CycleStep& s)
{
    if (s.value < 0)
        return std::nullopt;
    return ThreadTimes{msToNs(s.onProcessor), msToNs(s.value)};
}

// Runs the steps, checking how each underflow is judged and the count at the end.
void runCycles(const char* name, const std::vector<CycleStep>& steps)
{
    test::FakeClock clock;
    LateCycleCounter counter(clock);
    std::uint64_t expected = 0;
    std::uint64_t underflows = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const CycleStep& s = steps[i];
        switch (s.kind) {
        case CycleStep::begin:
            counter.began(kBudget);
            break;
        case CycleStep::stop:
            counter.stopped();
            break;
        case CycleStep::render:
            counter.rendering(timesAt(s));
            clock.advance(msToNs(s.took));
            counter.rendered();
            break;
        case CycleStep::wait:
            clock.advanceSeconds(s.value);
            break;
        case CycleStep::underflow:
            EXPECT_EQ(counter.underflow(s.meantToPlay, timesAt(s)), s.counts) << name << ", step " << i;
            expected += s.counts ? 1 : 0;
            ++underflows;
            break;
        }
    }
    EXPECT_EQ(counter.lateCycles(), expected) << name;
    EXPECT_EQ(counter.underflows(), underflows) << name;
}

TEST(LateCycleCounter, OnlyALateRenderOfAStreamMeantToPlayCounts)
{
    using S = CycleStep;
    // Two renders: the stream plays from the second on.
    const std::vector<CycleStep> playing = {{S::begin}, {S::render, 0}, {S::render, 0}};
    auto after = [&](std::vector<CycleStep> more) {
        std::vector<CycleStep> all = playing;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const struct {
        const char* name;
        std::vector<CycleStep> steps;
    } cases[] = {
        {"just connected: nothing written yet, even with a held-up thread",
         {{S::begin}, {S::render, 0}, {S::wait, 0.2}, {S::underflow, 5, true, false}}},
        {"connected long ago but the server asked only once: not playing yet",
         {{S::begin}, {S::render, 0}, {S::wait, 5}, {S::underflow, 5, true, false}}},
        {"playing for less than a second since the second render",
         {{S::begin}, {S::render, 0}, {S::wait, 3}, {S::render, 0}, {S::wait, 0.5}, {S::underflow, 5, true, false},
          {S::wait, 0.6}, {S::underflow, 10, true, true}}},
        {"the start-up between the first two renders is no cycle of ours",
         {{S::begin}, {S::render, 0}, {S::wait, 1.8}, {S::render, 6, true, false, 7}, {S::wait, 1.1},
          {S::render, 6.1, true, false, 7.1}, {S::underflow, 6.1, true, false, 7.2}}},
        {"paused (corked or drained)", after({{S::wait, 5}, {S::stop}, {S::underflow, 5, true, false}})},
        {"being rebuilt: not meant to play", after({{S::wait, 5}, {S::underflow, 5, false, false}})},
        {"never began", {{S::render, 0}, {S::render, 0}, {S::wait, 5}, {S::underflow, 5, true, false}}},
        {"resumed: the settling starts over",
         after({{S::wait, 5}, {S::stop}, {S::begin}, {S::render, 0}, {S::render, 0}, {S::wait, 0.5},
                {S::underflow, 5, true, false}, {S::wait, 0.6}, {S::underflow, 10, true, true}})},
        {"playing, the thread was ready in time: the server asked late",
         after({{S::wait, 2}, {S::render, 0.3}, {S::underflow, 0.4, true, false}})},
        {"playing, the thread waited a whole buffer for a processor in the last cycle",
         after({{S::wait, 2}, {S::render, 3}, {S::underflow, 3.1, true, true}})},
        {"playing, waiting for a processor since the last render",
         after({{S::wait, 2}, {S::underflow, 2.7, true, true}})},
        {"playing, waited just under a buffer",
         after({{S::wait, 2}, {S::render, 2.6}, {S::underflow, 2.65, true, false}})},
        {"playing, our render took a whole buffer (it may have slept, so the thread never waited)",
         after({{S::wait, 2}, {S::render, 0, true, false, 0, 2.7}, {S::render, 0}, {S::underflow, 0, true, true}})},
        {"playing, our render took just under a buffer",
         after({{S::wait, 2}, {S::render, 0, true, false, 0, 2.6}, {S::underflow, 0, true, false}})},
        {"playing, the thread was charged with time on a processor that was not its render",
         after({{S::wait, 2}, {S::render, 0.1, true, false, 4}, {S::underflow, 0.1, true, false, 9}})},
        {"no measure of the thread: a settled underflow counts",
         {{S::begin}, {S::render, -1}, {S::render, -1}, {S::wait, 2}, {S::underflow, -1, true, true},
          {S::underflow, -1, false, false}}},
    };
    for (const auto& c : cases)
        runCycles(c.name, c.steps);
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
    auto waited = [](double ms) { return std::optional<ThreadTimes>(ThreadTimes{nanoseconds(0), msToNs(ms)}); };
    auto poll = [&] {
        for (; seen < counter.lateCycles(); ++seen)
            switches += window.note(clock.monotonic()) ? 1 : 0;
    };

    // A minute of idle pauses and resumes, each one running dry as it starts.
    double busy = 0;
    for (int i = 0; i < 12; ++i) {
        counter.began(kBudget);
        counter.rendering(waited(busy += 20));  // a slow first render
        counter.rendered();
        clock.advanceSeconds(0.1);
        counter.underflow(true, waited(busy));
        clock.advanceSeconds(4.8);
        counter.stopped();
        counter.underflow(false, waited(busy));
        clock.advanceSeconds(0.1);
        poll();
    }
    EXPECT_EQ(counter.lateCycles(), 0u);

    // Playing: the server's own delays, with the thread on time, are not ours.
    counter.began(kBudget);
    for (int i = 0; i < 100; ++i) {
        counter.rendering(waited(busy += 0.2));
        counter.rendered();
        clock.advanceSeconds(0.5);
        counter.underflow(true, waited(busy + 0.05));
        poll();
    }
    EXPECT_EQ(switches, 0);

    // Three real late cycles 25 s apart switch once; more do not switch again.
    for (int i = 0; i < 6; ++i) {
        counter.rendering(waited(busy += 4));
        counter.rendered();
        EXPECT_TRUE(counter.underflow(true, waited(busy)));
        poll();
        EXPECT_EQ(switches, i >= 2 ? 1 : 0) << "late cycle " << i;
        clock.advanceSeconds(25);
    }
}

}  // namespace
}  // namespace tacta
