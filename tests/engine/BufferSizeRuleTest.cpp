/*
 * Feeds invented times and a running count of idle pauses to the rule and checks the step it
 * answers with. Late cycles can ask for the larger buffer, ticks for the way back to the shorter
 * one. Because time is an argument, hours of behaviour run without waiting. The first test replays
 * tables of events, each on a fresh rule, and the second keeps one rule through repeated failures.
 */
#include "engine/BufferSizeRule.h"

#include <gtest/gtest.h>

#include <vector>

namespace tacta {
namespace {

using Step = BufferSizeRule::Step;

// One thing the controller sees: late cycles, a tick, or an idle pause of the output.
struct Event {
    // A pause uses neither of the fields below.
    enum Kind { late, tick, pause } kind;
    double at = 0;            // seconds
    // Events that leave this out still check that the rule asks for no change.
    Step expected = Step::none;  // late, tick
};

void run(const char* name, const std::vector<Event>& events)
{
    BufferSizeRule rule;
    std::uint64_t pauses = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event& e = events[i];
        const auto at = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(e.at));
        switch (e.kind) {
        case Event::late:
            EXPECT_EQ(rule.late(at, pauses), e.expected) << name << ", event " << i;
            break;
        case Event::tick:
            EXPECT_EQ(rule.tick(at, pauses), e.expected) << name << ", event " << i;
            break;
        case Event::pause:
            // No call is made here: the rule learns of the pause from the higher total passed with
            // the next late cycle or tick.
            ++pauses;
            break;
        }
    }
}

TEST(BufferSizeRule, ALargerBufferLastsUntilAQuietPeriodOrAnIdlePause)
{
    using E = Event;
    // The first quiet period in seconds. A shorter buffer that fails again doubles it, from 300 to
    // 600 and then 1200.
    constexpr double kQuiet = 300;
    // Late cycles at 0, 30 and 61 do not switch, since the first is over a minute old by the
    // third. In the failed retry case the switch at 112 needs 600 quiet seconds, so the pause
    // before 400 changes nothing and the way back opens at 712; the next switch, at 802, needs
    // 1200 and waits until 2002.
    const struct {
        const char* name;
        std::vector<Event> events;
    } cases[] = {
        {"two late cycles do not switch",
         {{E::late, 0}, {E::late, 10}, {E::tick, 20}, {E::tick, 1000}}},
        {"three within a minute switch once",
         {{E::late, 0}, {E::late, 10}, {E::late, 20, Step::larger}, {E::late, 21}, {E::late, 22}, {E::tick, 25}}},
        {"three spread over more than a minute do not",
         {{E::late, 0}, {E::late, 30}, {E::late, 61}, {E::tick, 62}}},
        {"quiet for five minutes: the short buffer again",
         {{E::late, 0}, {E::late, 1}, {E::late, 2, Step::larger}, {E::tick, 2 + kQuiet - 1},
          {E::tick, 2 + kQuiet, Step::shorterAfterQuiet}, {E::tick, 2 + kQuiet + 5}}},
        {"late cycles on the larger buffer put the quiet period off",
         {{E::late, 0}, {E::late, 1}, {E::late, 2, Step::larger}, {E::late, 200}, {E::tick, 2 + kQuiet},
          {E::tick, 200 + kQuiet, Step::shorterAfterQuiet}}},
        {"an idle pause after the switch: the short buffer again",
         {{E::late, 0}, {E::late, 1}, {E::late, 2, Step::larger}, {E::tick, 100}, {E::pause},
          {E::tick, 190, Step::shorterAfterPause}, {E::tick, 2000}}},
        {"a pause before the switch does not count",
         {{E::pause}, {E::late, 0}, {E::late, 1}, {E::late, 2, Step::larger}, {E::tick, 100}}},
        {"an overload that returns switches again",
         {{E::late, 0}, {E::late, 1}, {E::late, 2, Step::larger}, {E::pause}, {E::tick, 100, Step::shorterAfterPause},
          {E::late, 110}, {E::late, 111}, {E::late, 112, Step::larger}}},
        {"after a retry that failed, only a longer quiet period brings the next",
         {{E::late, 0}, {E::late, 1}, {E::late, 2, Step::larger}, {E::pause}, {E::tick, 100, Step::shorterAfterPause},
          {E::late, 110}, {E::late, 111}, {E::late, 112, Step::larger}, {E::pause}, {E::tick, 400},
          {E::tick, 112 + 2 * kQuiet - 1}, {E::tick, 112 + 2 * kQuiet, Step::shorterAfterQuiet},
          // failed again: twice as long once more
          {E::late, 800}, {E::late, 801}, {E::late, 802, Step::larger}, {E::tick, 802 + 2 * kQuiet},
          {E::tick, 802 + 4 * kQuiet, Step::shorterAfterQuiet}}},
        {"a retry that held for a quiet period forgets the failures",
         {{E::late, 0}, {E::late, 1}, {E::late, 2, Step::larger}, {E::pause}, {E::tick, 100, Step::shorterAfterPause},
          {E::late, 110}, {E::late, 111}, {E::late, 112, Step::larger},
          {E::tick, 112 + 2 * kQuiet, Step::shorterAfterQuiet},
          {E::late, 2000}, {E::late, 2001}, {E::late, 2002, Step::larger}, {E::pause},
          {E::tick, 2010, Step::shorterAfterPause}}},
    };
    for (const auto& c : cases)
        run(c.name, c.events);
}

TEST(BufferSizeRule, TheQuietPeriodGrowsToAnHourAtMost)
{
    BufferSizeRule rule;
    std::chrono::nanoseconds t{0};
    for (int round = 0; round < 8; ++round) {
        // The time advances inside the call, so t ends on the third late cycle, where the quiet
        // period starts.
        for (int i = 0; i < 3; ++i)
            rule.late(t += std::chrono::seconds(1), 0);
        ASSERT_TRUE(rule.onLargerBuffer()) << round;
        const auto quiet = rule.quietNeeded();
        EXPECT_LE(quiet, BufferSizeRule::kLongestQuiet);
        // Checked without moving t, and before the full period, so the rule sees time only go
        // forward.
        EXPECT_EQ(rule.tick(t + quiet - std::chrono::seconds(1), 0), Step::none) << round;
        // The next round starts overloading one second after this return, so each retry counts as
        // failed. Doubling from 300 seconds passes an hour in the fifth round, and the remaining
        // rounds check that the limit holds.
        EXPECT_EQ(rule.tick(t += quiet, 0), Step::shorterAfterQuiet) << round;
    }
    EXPECT_EQ(rule.quietNeeded(), BufferSizeRule::kLongestQuiet);
}

}  // namespace
}  // namespace tacta
