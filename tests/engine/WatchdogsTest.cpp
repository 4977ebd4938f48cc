/*
 * Tests decision rules that take the time as an argument, so no test has to wait or fake a clock.
 * The heartbeat rule chooses between probing, waiting and relaunching; the deaf check compares key
 * presses the system saw with those the listener heard; the overload window counts events in the
 * last minute. The deaf check keeps its memory in a pending miss and a back-off count that the
 * caller passes in again at each check, so the order of the steps matters.
 */
#include "engine/Watchdogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tacta {
namespace {

using namespace std::chrono_literals;
using std::chrono::nanoseconds;

// Fractions survive down to the nanosecond, so 60.5 stays distinct from 60 in the boundary cases.
nanoseconds secs(double s)
{
    return std::chrono::duration_cast<nanoseconds>(std::chrono::duration<double>(s));
}

struct HeartbeatCase {
    const char* name;
    std::optional<double> pendingSince;  // seconds of uptime
    double now;
    double launchedAt;
    bool restarting;
    // Wall-clock seconds, unlike the uptime values above; 0 lies so far before wallNow that it
    // never holds a relaunch back.
    double lastRestartWall;
    HeartbeatAction expected;
};

// A relaunch needs a probe older than 20 s, more than 60 s since launch, no restart under way, and
// a last relaunch more than 600 s ago. A probe from 479 is 21 s old at 500 and counts; one from
// 480 does not. A last relaunch in the future, as after the clock was set back, must not block for
// good.
TEST(HeartbeatRule, DecidesFromProbeGraceAndSpacing)
{
    const double wallNow = 1'800'000'000;
    const HeartbeatCase cases[] = {
        {"no probe out: send one", std::nullopt, 500, 0, false, 0, HeartbeatAction::sendProbe},
        {"probe younger than the limit", 490, 500, 0, false, 0, HeartbeatAction::wait},
        {"exactly at the limit still waits", 480, 500, 0, false, 0, HeartbeatAction::wait},
        {"past the limit: relaunch", 479, 500, 0, false, 0, HeartbeatAction::relaunch},
        {"inside the 60 s grace", 10, 59, 0, false, 0, HeartbeatAction::wait},
        {"grace ends at 60 s inclusive", 10, 60, 0, false, 0, HeartbeatAction::wait},
        {"just after the grace", 10, 60.5, 0, false, 0, HeartbeatAction::relaunch},
        {"already restarting", 100, 500, 0, true, 0, HeartbeatAction::wait},
        {"last relaunch 600 s ago holds", 100, 500, 0, false, wallNow - 600, HeartbeatAction::wait},
        {"last relaunch 601 s ago allows", 100, 500, 0, false, wallNow - 601, HeartbeatAction::relaunch},
        {"last relaunch in the future allows", 100, 500, 0, false, wallNow + 3600, HeartbeatAction::relaunch},
    };
    for (const HeartbeatCase& c : cases) {
        Heartbeat beat;
        if (c.pendingSince)
            beat.pendingSince = secs(*c.pendingSince);
        EXPECT_EQ(heartbeatAction(beat, secs(c.now), secs(c.launchedAt), c.restarting, c.lastRestartWall, wallNow),
                  c.expected)
            << c.name;
    }
}

// An answered probe leaves no pending time, so the heartbeat rule would next send a new one
// instead of letting the old one age.
TEST(HeartbeatBox, AnswerClearsTheProbe)
{
    HeartbeatBox box;
    box.sendProbe(5s);
    EXPECT_EQ(box.read().pendingSince, nanoseconds(5s));
    box.answer();
    EXPECT_FALSE(box.read().pendingSince);
}

// One deaf check at `now` (seconds) with the last system key down `ago` seconds before.
struct DeafStep {
    double now;
    // Empty when the system can name no last key down, so there is no witness for a miss.
    std::optional<double> ago;
    DeafAction expected;
    bool heardSinceStart = false;
    bool secureNow = false;
};

// The key down time under test is now minus ago; a last heard or secure input time of 0 lies far
// enough back to have no influence.
DeafCheckInput inputFor(const DeafStep& step, double lastHeard, double secureSeenAt)
{
    DeafCheckInput in;
    in.listening = true;
    in.now = secs(step.now);
    in.secondsSinceLastKeyDown = step.ago;
    in.lastHeard = secs(lastHeard);
    in.secureInputSeenAt = secs(secureSeenAt);
    in.heardSinceStart = step.heardSinceStart;
    in.secureInputNow = step.secureNow;
    return in;
}

TEST(DeafCheck, FirstChecksOfARun)
{
    DeafConfirmation pending;
    RestartBackoff backoff;
    DeafCheckInput in;
    in.becameTrusted = false;
    in.listening = false;
    EXPECT_EQ(deafCheck(in, pending, backoff), DeafAction::start);
    // Newly granted trust asks for a restart even though the check says it is listening.
    in.becameTrusted = true;
    in.listening = true;
    EXPECT_EQ(deafCheck(in, pending, backoff), DeafAction::restartGranted);
}

TEST(DeafCheck, MissesThatNeverCount)
{
    // Comparisons with NaN are false, so a bare test for 10 or more would let it through.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        DeafStep step;
        double lastHeard;
        double secureSeenAt;
    } cases[] = {
        {"no witness", {100, std::nullopt, DeafAction::none}, 0, 0},
        {"not a number", {100, nan, DeafAction::none}, 0, 0},
        {"negative", {100, -1, DeafAction::none}, 0, 0},
        {"10 s or more ago", {100, 10, DeafAction::none}, 0, 0},
        {"secure input now", {100, 1, DeafAction::none, false, true}, 0, 0},
        {"within 2 s after the last heard key", {100, 1, DeafAction::none}, 97.5, 0},
        {"within 2 s after secure input was seen", {100, 1, DeafAction::none}, 0, 97.5},
    };
    for (const auto& c : cases) {
        // Starts with a miss already pending at 50 s, so each case also shows that its condition
        // clears it. In the last two, the key went down at 99 s, just 1.5 s after 97.5.
        DeafConfirmation pending{secs(50)};
        RestartBackoff backoff;
        EXPECT_EQ(deafCheck(inputFor(c.step, c.lastHeard, c.secureSeenAt), pending, backoff), DeafAction::none)
            << c.name;
        EXPECT_FALSE(pending.firstMissedKeyAt) << c.name << ": a clearing condition drops the pending miss";
        EXPECT_EQ(backoff.tries, 0) << c.name;
    }
}

// A restart needs two misses of different keys: 100 - 1 and 105 - 6 are both the key at 99, while
// 110 - 2 = 108 is a later one. After three quick tries, the next has to wait more than 300 s: 145
// is 10 s after the third at 135, 436 is 301 s after it.
TEST(DeafCheck, SecondLaterMissRestartsWithBackOff)
{
    // Runs of checks on the monotonic clock; the listener never hears a key.
    const DeafStep steps[] = {
        {100, 1, DeafAction::none},          // first miss at 99: pending
        {105, 6, DeafAction::none},          // the same key again
        {110, 2, DeafAction::restartDeaf},   // a later miss at 108: quick try 1
        {120, 1, DeafAction::none},
        {125, 1, DeafAction::restartDeaf},   // quick try 2
        {130, 1, DeafAction::none},
        {135, 1, DeafAction::restartDeaf},   // quick try 3
        {140, 1, DeafAction::none},
        {145, 1, DeafAction::none},          // confirmed, but within 300 s of the third: skipped
        {430, 1, DeafAction::none},
        {436, 1, DeafAction::restartDeaf},   // 301 s after the third: one slow try
        {440, 1, DeafAction::none},
        {445, 1, DeafAction::none},          // skipped again
        {450, 1, DeafAction::none},
        {455, 1, DeafAction::restartDeaf, true},  // it heard a key since: the count starts over
    };
    DeafConfirmation pending;
    RestartBackoff backoff;
    for (const DeafStep& step : steps)
        EXPECT_EQ(deafCheck(inputFor(step, 0, 0), pending, backoff), step.expected) << "at " << step.now;
    // The key heard since the last start reset the count, and the restart at 455 is the first of
    // the new run.
    EXPECT_EQ(backoff.tries, 1);
}

// The third event within the window switches, and the switch then latches: with six in a row, note
// returns true at 2 and false at 3, 4 and 5. With 0, 30 and 61, the first has left by 61 and two
// remain.
TEST(OverloadWindow, ThreeWithinSixtySecondsSwitchOnce)
{
    const struct {
        const char* name;
        std::vector<double> times;
        int switches;
    } cases[] = {
        {"three at once", {0, 0, 0}, 1},
        {"0, 30, 59", {0, 30, 59}, 1},
        {"0, 30, 61: the first has left", {0, 30, 61}, 0},
        {"0, 60, 61: 60 s is outside", {0, 60, 61}, 0},
        {"six in a row switch once", {0, 1, 2, 3, 4, 5}, 1},
        {"two", {0, 1}, 0},
    };
    for (const auto& c : cases) {
        OverloadWindow window;
        int switches = 0;
        for (double t : c.times)
            switches += window.note(secs(t)) ? 1 : 0;
        EXPECT_EQ(switches, c.switches) << c.name;
        EXPECT_EQ(window.switched(), c.switches > 0) << c.name;
    }
}

}  // namespace
}  // namespace tacta
