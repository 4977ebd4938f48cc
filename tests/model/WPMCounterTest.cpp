/*
 * Checks a counter that puts key presses into one-second buckets, reused every sixty seconds, and
 * reports whole words per minute at five presses a word. record() counts a press and returns the
 * rate at that second; currentWPM() asks for it without counting. Tests pass the seconds in, so no
 * real clock is involved.
 */
#include "model/WPMCounter.h"

#include <gtest/gtest.h>

namespace {

using tacta::WPMCounter;

TEST(WPMCounter, CountsFiveKeysAsOneWord)
{
    WPMCounter c;
    EXPECT_EQ(c.record(1000), 0);
    for (int i = 0; i < 3; ++i)
        c.record(1000);
    EXPECT_EQ(c.record(1000), 1);
}

TEST(WPMCounter, RoundsDownWholeWords)
{
    struct Case { int presses; std::int64_t wpm; };
    for (const Case& k : {Case{12, 2}, Case{14, 2}, Case{15, 3}}) {
        WPMCounter c;
        std::int64_t last = -1;
        for (int i = 0; i < k.presses; ++i)
            last = c.record(5000 + i);
        EXPECT_EQ(last, k.wpm) << k.presses;
    }
}

TEST(WPMCounter, SeventyFiveKeysOverTheLastMinuteGiveFifteen)
{
    WPMCounter c;
    std::int64_t last = 0;
    // Spreads 75 presses over seconds 0 to 59. Second 0 gets two of them, so once it drops out 73
    // remain, and 73 / 5 gives 14.
    for (int i = 0; i < 75; ++i)
        last = c.record(700'000'000 + i * 60 / 75);
    EXPECT_EQ(last, 15);
    EXPECT_EQ(c.currentWPM(700'000'059), 15);
    // Sixty seconds after the first press its bucket no longer counts.
    EXPECT_EQ(c.currentWPM(700'000'060), 14);
}

TEST(WPMCounter, PressesSixtySecondsApartShareABucketWhichStartsOver)
{
    WPMCounter c;
    for (int i = 0; i < 5; ++i)
        c.record(100);
    EXPECT_EQ(c.currentWPM(100), 1);
    // Same slot (160 % 60 == 100 % 60): reset to 1 before counting.
    EXPECT_EQ(c.record(160), 0);
    for (int i = 0; i < 4; ++i)
        c.record(160);
    EXPECT_EQ(c.currentWPM(160), 1);
}

TEST(WPMCounter, LaterSecondsAfterTheClockWasSetBackAreLeftOut)
{
    WPMCounter c;
    for (int i = 0; i < 10; ++i)
        c.record(2000);
    EXPECT_EQ(c.currentWPM(2000), 2);
    EXPECT_EQ(c.currentWPM(1990), 0);
    EXPECT_EQ(c.record(1990), 0);
}

TEST(WPMCounter, NegativeSecondsFindTheirSlot)
{
    WPMCounter c;
    // In C++ -61 % 60 is -1, so a plain remainder would not be a valid slot.
    for (int i = 0; i < 5; ++i)
        c.record(-61);
    EXPECT_EQ(c.currentWPM(-61), 1);
    // 59 seconds later the presses still count; at -1, sixty seconds later, they do not.
    EXPECT_EQ(c.currentWPM(-2), 1);
    EXPECT_EQ(c.currentWPM(-1), 0);
}

}  // namespace
