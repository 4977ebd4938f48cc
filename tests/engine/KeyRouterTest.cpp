/*
 * Sends key events through the router with a fake clock, a recording player and a secure input
 * flag set by hand. An event passes the secure input check and the debounce, reaches the player,
 * and then wakes the tick. Counted presses gather in pending() until flushStats() hands them to
 * the receiver. Only presses are debounced; a release follows what happened to its press.
 */
#include "engine/KeyRouter.h"

#include "support/FakeKeySink.h"
#include "platform/SecureInput.h"
#include "support/FakeClock.h"

#include <gtest/gtest.h>

namespace {

using namespace tacta;
using namespace std::chrono_literals;
using Played = std::vector<std::pair<std::uint16_t, bool>>;

constexpr std::uint16_t kA = 0, kS = 1, kSpace = 49, kReturn = 36, kLeftShift = 56;

class KeyRouterTest : public ::testing::Test {
protected:
    KeyRouterTest()
    {
        router.setWakeTick([this] { ++wakes; });
        router.setStatsReceiver([this](const StatsDelta& d) { handed.push_back(d); });
    }
    // Both events fall on the same instant, which works because releases have no window. Callers
    // move the clock between presses, or the next one is dropped as a bounce.
    void press(std::uint16_t code)
    {
        router.keyEvent(code, true);
        router.keyEvent(code, false);
    }

    // The router works on the three objects above it, so they must be declared, and thus
    // constructed, first.
    test::FakeClock clock;
    SecureInputFlag secure;
    test::RecordingPlayer player;
    KeyRouter router{player, secure, clock};
    int wakes = 0;
    std::vector<StatsDelta> handed;
};

TEST_F(KeyRouterTest, DebounceAcrossKeys)
{
    struct Case {
        std::chrono::nanoseconds gap;
        bool secondPlays;
    };
    // The window is 4 ms and its end is open: a gap of 3999999 ns still drops the second key,
    // exactly 4 ms lets it play. Each case has its own player and router, so no earlier press
    // counts.
    for (const Case& c : {Case{3ms, false}, Case{3999999ns, false}, Case{4ms, true}, Case{50ms, true}}) {
        test::RecordingPlayer p;
        KeyRouter r(p, secure, clock);
        clock.advance(1s);
        r.keyEvent(kA, true);
        clock.advance(c.gap);
        r.keyEvent(kS, true);
        r.keyEvent(kA, false);
        r.keyEvent(kS, false);
        // A dropped press takes its release with it, so the player never gets a release for a key
        // it did not start.
        const Played expected = c.secondPlays ? Played{{kA, true}, {kS, true}, {kA, false}, {kS, false}}
                                              : Played{{kA, true}, {kA, false}};
        EXPECT_EQ(p.played, expected) << c.gap.count();
        EXPECT_EQ(r.pending().total, c.secondPlays ? 2 : 1) << c.gap.count();
    }
}

// Keys read late in one batch (a busy moment) are spaced by when they were
// typed, as their source tells it; the clock of the reading decides otherwise.
TEST_F(KeyRouterTest, DebounceUsesTheTimesTheSourceGives)
{
    struct Case {
        const char* name;
        std::optional<std::chrono::nanoseconds> first, second;  // source times; none: not given
        std::chrono::nanoseconds readApart;                       // on the router's clock
        bool secondPlays;
    };
    // The distance counts in either direction: 1050 then 1000 is 50 ms apart and plays, 1002 then
    // 1000 is 2 ms and does not. When only one key has a source time, the second plays even though
    // both are read at the same instant.
    for (const Case& c : {Case{"typed 10 ms apart, read together", 1000ms, 1010ms, 0ms, true},
                          Case{"typed 3 ms apart, read later apart", 1000ms, 1003ms, 50ms, false},
                          Case{"typed exactly 4 ms apart", 1000ms, 1004ms, 0ms, true},
                          Case{"no source times, read together", std::nullopt, std::nullopt, 0ms, false},
                          Case{"no source times, read 4 ms apart", std::nullopt, std::nullopt, 4ms, true},
                          Case{"one time from each clock", 1000ms, std::nullopt, 0ms, true},
                          Case{"two keyboards, the later key read first", 1050ms, 1000ms, 0ms, true},
                          Case{"two keyboards 2 ms apart, read out of order", 1002ms, 1000ms, 0ms, false}}) {
        SCOPED_TRACE(c.name);
        test::RecordingPlayer p;
        KeyRouter r(p, secure, clock);
        clock.advance(1s);
        r.keyEvent(kA, true, c.first);
        clock.advance(c.readApart);
        r.keyEvent(kS, true, c.second);
        r.keyEvent(kS, false, c.second);
        EXPECT_EQ(r.pending().total, c.secondPlays ? 2 : 1);
        // The first key is never released here, so a second key that plays gives three events, and
        // a dropped one leaves a single press.
        EXPECT_EQ(p.played.size(), c.secondPlays ? 3u : 1u);
    }
}

TEST_F(KeyRouterTest, ABounceStillRestartsTheWindow)
{
    router.keyEvent(kA, true);
    clock.advance(3ms);
    router.keyEvent(kS, true);  // dropped, but its time counts
    clock.advance(3ms);
    router.keyEvent(kReturn, true);  // 3 ms after the dropped one
    // Return comes 6 ms after the last key that played, which would pass a window measured from
    // there.
    EXPECT_EQ(player.played, (Played{{kA, true}}));
}

TEST_F(KeyRouterTest, SecureInputDropsEverythingAndWakesNothing)
{
    router.keyEvent(kA, true);
    const int wakesBefore = wakes;
    secure.set(true);
    clock.advance(1s);
    // The release is dropped too, although its press was played before secure input began.
    router.keyEvent(kA, false);
    press(kS);
    EXPECT_EQ(wakes, wakesBefore);
    EXPECT_EQ(player.played, (Played{{kA, true}}));
    EXPECT_EQ(router.pending().total, 1);

    // A key released after secure input ended sounds its release.
    router.keyEvent(kReturn, true);
    secure.set(false);
    // Its press was dropped by secure input, not as a bounce, so the release is still handed on.
    router.keyEvent(kReturn, false);
    EXPECT_EQ(player.played.back(), (std::pair<std::uint16_t, bool>{kReturn, false}));
}

TEST_F(KeyRouterTest, WakesTheTickAfterHandingTheKeyToTheEngine)
{
    // Waking a sleeping tick may allocate, so the sound goes first; a bounce still wakes.
    std::vector<std::size_t> playedAtWake;
    // Replaces the fixture's callback, so wakes stays unchanged in this test.
    router.setWakeTick([&] { playedAtWake.push_back(player.played.size()); });
    router.keyEvent(kA, true);
    clock.advance(1ms);
    router.keyEvent(kS, true);
    router.keyEvent(kA, false);
    // The first press is already recorded when it wakes the tick, giving 1. The bounce adds
    // nothing but still wakes, so 1 again, and the release makes it 2.
    EXPECT_EQ(playedAtWake, (std::vector<std::size_t>{1, 1, 2}));
}

TEST_F(KeyRouterTest, SoundOffCountsNothingButStillHandsToTheEngine)
{
    player.enabled = false;
    press(kA);
    EXPECT_EQ(router.pending(), StatsDelta{});
    // The engine itself drops keys while sound is off or muted.
    EXPECT_EQ(player.played.size(), 2u);
    // One wake for the press and one for the release.
    EXPECT_EQ(wakes, 2);
}

TEST_F(KeyRouterTest, CountsRowsAndTypingSpeedOfLettersAndSpaceOnly)
{
    for (std::uint16_t code : {kA, kS, kSpace, kReturn, kLeftShift, std::uint16_t(200)}) {
        press(code);
        clock.advance(10ms);
    }
    const StatsDelta& p = router.pending();
    EXPECT_EQ(p.total, 6);
    // Both letters fall in row 2, and the other four keys take one row each.
    EXPECT_EQ(p.rows, (std::array<std::int64_t, 8>{0, 0, 2, 1, 1, 1, 1, 0}));
    EXPECT_EQ(p.wpm, 0);  // three letter and space presses: 3 / 5
    for (int i = 0; i < 2; ++i) {
        press(kA);
        clock.advance(10ms);
    }
    // Two more letters make five counted presses, and 5 / 5 gives 1.
    EXPECT_EQ(router.pending().wpm, 1);
}

TEST_F(KeyRouterTest, CodeTwoHundredCountsUnderR4WithoutTouchingTheSpeed)
{
    for (int i = 0; i < 10; ++i) {
        press(200);
        clock.advance(10ms);
    }
    EXPECT_EQ(router.pending().total, 10);
    // A code without a place on the layout still counts in a row, so the rows keep adding up to
    // the total.
    EXPECT_EQ(router.pending().rows[4], 10);
    EXPECT_EQ(router.pending().wpm, 0);
    EXPECT_EQ(player.played.size(), 20u);
}

TEST_F(KeyRouterTest, FlushHandsOverOnlyWhatIsPendingAndStartsAfresh)
{
    // With nothing pending the receiver is not called at all, not even with an empty delta.
    router.flushStats();
    EXPECT_TRUE(handed.empty());

    press(kA);
    router.flushStats();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].total, 1);
    EXPECT_EQ(handed[0].rows[2], 1);
    EXPECT_EQ(router.pending(), StatsDelta{});

    router.flushStats();
    EXPECT_EQ(handed.size(), 1u);
}

TEST_F(KeyRouterTest, TheSpeedSurvivesAHandOver)
{
    for (int i = 0; i < 5; ++i) {
        press(kA);
        clock.advance(100ms);
    }
    router.flushStats();
    press(kA);
    router.flushStats();
    ASSERT_EQ(handed.size(), 2u);
    // The first flush clears the counts but not the recent presses behind the speed: 6 / 5 gives
    // 1, while the single press since then would give 0.
    EXPECT_EQ(handed[1].wpm, 1);  // six presses in the last minute
}

TEST_F(KeyRouterTest, WallClockSetBackDoesNotSilenceKeys)
{
    press(kA);
    // Only the wall clock jumps back. The 5 ms step that follows is enough for the debounce, so
    // the second press and its release bring the total to four events.
    clock.setWall(clock.wall() - std::chrono::hours(1));
    clock.advance(5ms);
    press(kS);
    EXPECT_EQ(player.played.size(), 4u);
}

TEST_F(KeyRouterTest, PointerDownPrestartsTheEngine)
{
    router.pointerDownPrestart();
    EXPECT_EQ(player.prestarts, 1);
    EXPECT_TRUE(player.played.empty());
}

}  // namespace
