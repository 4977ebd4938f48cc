/*
 * Checks the part of a sound chosen for trimming, and the texts shown with it and with the sound
 * list. A selection holds its start and end as fractions of the source from 0 to 1. initial()
 * makes them from stored milliseconds, edgeNear() and move() change them by pointer, and
 * keptRange() and caption() turn them back into seconds with the duration passed in. A duration of
 * 0 has a defined result in each of these conversions.
 */
#include "usersounds/TrimSelection.h"

#include "usersounds/MySoundsTexts.h"

#include <gtest/gtest.h>

namespace tacta {
namespace {

using Edge = TrimSelection::Edge;

TEST(TrimSelection, InitialSelectionFromTheStoredTrim)
{
    // Sets only the two trim fields, the ones that vary between the rows.
    auto sound = [](std::optional<qint64> start, std::optional<qint64> end) {
        UserSound s;
        s.trimStartMs = start;
        s.trimEndMs = end;
        return s;
    };
    struct Case {
        const char* name;
        UserSound sound;
        double duration;
        TrimSelection selection;
    };
    // Milliseconds are divided by the duration: 500 ms of 4 s is 0.125. A range with one end
    // absent, or with a start not before its end, selects the whole sound. An end past the source
    // is only pulled back: 9000 ms of 4 s gives 1, and the start stays at 0.25.
    const Case cases[] = {
        {"stored range", sound(500, 1500), 4.0, {0.125, 0.375}},
        {"no trim", sound(std::nullopt, std::nullopt), 4.0, {0, 1}},
        {"start only", sound(500, std::nullopt), 4.0, {0, 1}},
        {"start after end", sound(1500, 500), 4.0, {0, 1}},
        {"start equals end", sound(500, 500), 4.0, {0, 1}},
        {"end past the source", sound(1000, 9000), 4.0, {0.25, 1}},
        {"no source", sound(500, 1500), 0.0, {0, 1}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrimSelection::initial(c.sound, c.duration), c.selection) << c.name;
}

TEST(TrimSelection, MovesKeepTheBoundsAndTheGap)
{
    struct Case {
        const char* name;
        TrimSelection from;
        Edge edge;
        double position;
        double duration;
        TrimSelection to;
    };
    // The gap is 50 ms as a fraction: 0.05 / 2.0 = 0.025, so a start pushed past 0.6 stops at
    // 0.575. For 0.08 s that would be 0.625, so it is limited to half the source. With no duration
    // a gap of 0.02 remains. In the last row 0.99 + 0.025 would pass 1, so the end stops at 1 and
    // the gap is smaller.
    const Case cases[] = {
        {"start inside", {0, 1}, Edge::Start, 0.3, 2.0, {0.3, 1}},
        {"start past the end stops 50 ms before it", {0.2, 0.6}, Edge::Start, 0.9, 2.0, {0.575, 0.6}},
        {"end before the start stops 50 ms after it", {0.2, 0.6}, Edge::End, 0.1, 2.0, {0.2, 0.225}},
        {"short source: half of it", {0, 1}, Edge::Start, 0.9, 0.08, {0.5, 1}},
        {"empty source", {0, 1}, Edge::End, 0.0, 0.0, {0, 0.02}},
        {"below zero", {0.4, 1}, Edge::Start, -3, 2.0, {0, 1}},
        {"above one", {0, 0.4}, Edge::End, 7, 2.0, {0, 1}},
        {"bounds win over the gap", {0.99, 1}, Edge::End, 0.5, 2.0, {0.99, 1}},
    };
    for (const Case& c : cases) {
        // A copy, because move() changes the selection in place.
        TrimSelection s = c.from;
        s.move(c.edge, c.position, c.duration);
        // Adding and subtracting fractions such as 0.025 isn't exact in binary, hence the tiny
        // tolerance.
        EXPECT_NEAR(s.start, c.to.start, 1e-12) << c.name;
        EXPECT_NEAR(s.end, c.to.end, 1e-12) << c.name;
    }
}

TEST(TrimSelection, PointerTakesTheHandleOnItsSideOrTheNearerOne)
{
    // The handles meet halfway, at (0.25 + 0.75) / 2 = 0.5. Outside the selection the nearer
    // handle is also the one on that side.
    const TrimSelection s{0.25, 0.75};
    struct Case {
        double position;
        Edge edge;
    };
    // 0.5 is exactly halfway: the start handle.
    const Case cases[] = {{0.1, Edge::Start}, {0.25, Edge::Start}, {0.3, Edge::Start},
                          {0.5, Edge::Start}, {0.6, Edge::End},    {0.75, Edge::End},
                          {0.9, Edge::End}};
    for (const Case& c : cases)
        EXPECT_EQ(s.edgeNear(c.position), c.edge) << c.position;
}

TEST(TrimSelection, KeptRangeAndWholeSound)
{
    // A selection 0.0004 short of both ends still counts as whole and gives no range, so nothing
    // is trimmed. One that begins at 0.001 is already a real trim.
    EXPECT_EQ((TrimSelection{0.0004, 0.9996}).keptRange(3.0), std::nullopt);
    EXPECT_TRUE((TrimSelection{0.0004, 0.9996}).isWhole());
    EXPECT_FALSE((TrimSelection{0.001, 1}).isWhole());
    EXPECT_EQ((TrimSelection{0.25, 0.5}).keptRange(0.0), std::nullopt);
    // 0.25 * 4 s = 1 s and 0.5 * 4 s = 2 s.
    const auto range = TrimSelection{0.25, 0.5}.keptRange(4.0);
    ASSERT_TRUE(range.has_value());
    EXPECT_DOUBLE_EQ(range->start, 1.0);
    EXPECT_DOUBLE_EQ(range->end, 2.0);
}

TEST(TrimSelection, CaptionWarnsPastAKeysLength)
{
    struct Case {
        TrimSelection selection;
        double duration;
        QString caption;
    };
    // In the first row 0.1 * 3.2 = 0.32 and 0.8 * 3.2 = 2.56, which leaves 2.24 s and brings the
    // note about the key. Exactly 2 s doesn't bring it. Without a duration the caption is a single
    // space, not an empty string.
    const Case cases[] = {
        {{0.1, 0.8}, 3.2, QStringLiteral("0.32 \u2013 2.56 s \u00B7 2.24 s (a key plays the first 2 s)")},
        {{0.0, 0.5}, 3.0, QStringLiteral("0.00 \u2013 1.50 s \u00B7 1.50 s")},
        {{0.0, 1.0}, 2.0, QStringLiteral("0.00 \u2013 2.00 s \u00B7 2.00 s")},
        {{0.0, 1.0}, 0.0, QStringLiteral(" ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.selection.caption(c.duration), c.caption);
}

TEST(MySoundsTexts, CountsAndTimes)
{
    // duration() takes milliseconds, while recordingTime() below takes seconds and shows one
    // decimal.
    EXPECT_EQ(MySoundsTexts::duration(840), QStringLiteral("0.84 s"));
    EXPECT_EQ(MySoundsTexts::duration(2000), QStringLiteral("2.00 s"));
    // A sound on no key has no tag at all, which differs from an empty text.
    EXPECT_EQ(MySoundsTexts::keyTag(0), std::nullopt);
    EXPECT_EQ(MySoundsTexts::keyTag(1), QStringLiteral("on 1 key"));
    EXPECT_EQ(MySoundsTexts::keyTag(3), QStringLiteral("on 3 keys"));
    EXPECT_EQ(MySoundsTexts::soundCount(1), QStringLiteral("1 sound"));
    EXPECT_EQ(MySoundsTexts::soundCount(4), QStringLiteral("4 sounds"));
    EXPECT_EQ(MySoundsTexts::recordingTime(2.44), QStringLiteral("Recording\u2026 2.4 s"));
    EXPECT_EQ(MySoundsTexts::deleteTitle(QStringLiteral("Bruh")), QStringLiteral("Delete \u201CBruh\u201D?"));
    EXPECT_EQ(MySoundsTexts::deleteMessage(3),
              QStringLiteral("It's used on 3 key(s). Those keys go back to the base switch."));
    EXPECT_EQ(MySoundsTexts::deleteMessage(0), QStringLiteral("This can't be undone."));
}

}  // namespace
}  // namespace tacta
