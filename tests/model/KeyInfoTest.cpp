/*
 * Checks the table that gives each key code below 128 its slot, column, letter flag and pitch
 * step. Chosen keys are compared with fixed figures, then the table is held against the slot
 * lists, the letter codes and the drawn key layout it has to agree with. Column and pitch step
 * both come from the x centre of a key in the layout, while codes the layout lacks get fixed
 * values.
 */
#include "model/KeyInfo.h"

#include "model/KeyLayout.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>

using tacta::KeyInfo;
using tacta::Slot;

namespace {

struct Expected {
    unsigned code;
    Slot slot;
    // Horizontal place from 0 at the left to 1 at the right.
    float column;
    bool isLetter;
    // 0, 1 or 2; 1 stands for the unaltered speed.
    int pitchStep;
};

}  // namespace

TEST(KeyInfo, FiguresOfChosenKeys)
{
    // The column is 0.05 at centre 2 and 0.75 at centre 11, in a straight line. Space has its
    // centre at 7, so 0.05 + 5 * 0.7 / 9 = 0.4389, and its pitch step is 7 % 3 = 1. Codes outside
    // the layout get pitch step 1 and column 0.5, or 1.0 for the keys at the right edge.
    const Expected cases[] = {
        {49, Slot::space, 0.4389f, false, 1},       // space bar
        {36, Slot::enter, 0.9736f, false, 1},       // Enter
        {12, Slot::r1, 0.05f, true, 2},             // Q
        {35, Slot::r1, 0.75f, true, 2},             // P
        {0, Slot::r2, 0.0694f, true, 2},            // A
        {46, Slot::r3, 0.575f, true, 2},            // M
        {51, Slot::backspace, 0.9833f, false, 2},   // Backspace
        {10, Slot::r3, 0.5f, false, 1},             // ISO key, not in the layout
        {76, Slot::enter, 1.0f, false, 1},          // keypad Enter
        {117, Slot::backspace, 1.0f, false, 1},     // Delete
        {62, Slot::r4, 0.5f, false, 1},             // right Ctrl
        {64, Slot::r4, 0.5f, false, 1},             // F17
        {127, Slot::r4, 0.5f, false, 1},
        {65, Slot::r4, 1.0f, false, 1},             // keypad ., first of the right-edge range
        {92, Slot::r4, 1.0f, false, 1},             // keypad 9, last of it
        {93, Slot::r4, 0.5f, false, 1},
        {115, Slot::r4, 1.0f, false, 1},            // Home
        {116, Slot::r4, 1.0f, false, 1},            // Page Up
        {118, Slot::r4, 0.3174f, false, 2},         // F4, in the layout
        {119, Slot::r4, 1.0f, false, 1},            // End
        {120, Slot::r4, 0.1424f, false, 0},         // F2
        {121, Slot::r4, 1.0f, false, 1},            // Page Down
        {53, Slot::r4, 0.0f, false, 0},             // Escape clamps to the left
        {50, Slot::r0, 0.0f, false, 0},             // grave accent
        {48, Slot::r1, 0.0f, false, 0},             // Tab
        {57, Slot::r2, 0.0f, false, 0},             // Caps Lock
        {56, Slot::r3, 0.0f, false, 1},             // left Shift
        {63, Slot::r4, 0.0f, false, 0},             // fn
        {111, Slot::r4, 1.0f, false, 2},            // F12 clamps to the right
        {42, Slot::r1, 1.0f, false, 2},             // backslash
        {124, Slot::r4, 1.0f, false, 2},            // right arrow
    };
    const auto& table = KeyInfo::table();
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.code);
        const KeyInfo& info = table[e.code];
        EXPECT_EQ(info.slot, e.slot);
        // Half a unit of the fourth decimal, since the figures above are rounded to four places.
        EXPECT_NEAR(info.column, e.column, 0.00005f);
        EXPECT_EQ(info.isLetter, e.isLetter);
        EXPECT_EQ(info.pitchStep, e.pitchStep);
        // Compares addresses: find must return the table's own entry, not a copy.
        EXPECT_EQ(KeyInfo::find(e.code), &info);
    }
}

TEST(KeyInfo, CodesFrom128OnHaveNoEntry)
{
    EXPECT_EQ(KeyInfo::table().size(), 128u);
    EXPECT_NE(KeyInfo::find(127), nullptr);
    for (unsigned code : {128u, 200u, 65535u})
        EXPECT_EQ(KeyInfo::find(code), nullptr) << code;
}

TEST(KeyInfo, SlotListsAreDisjointAndMatchTheTable)
{
    // The lists hold 47 codes in all. Slot r4 has an empty list because it is the default: a code
    // found in no list belongs to it, which the last loop checks for the other 81.
    const std::pair<Slot, size_t> sizes[] = {
        {Slot::r0, 13}, {Slot::r1, 14}, {Slot::r2, 12},    {Slot::r3, 13},
        {Slot::r4, 0},  {Slot::enter, 2}, {Slot::space, 1}, {Slot::backspace, 2},
    };
    std::set<unsigned> listed;
    for (auto [slot, size] : sizes) {
        const auto codes = KeyInfo::slotCodes(slot);
        EXPECT_EQ(codes.size(), size) << tacta::slotName(slot).toStdString();
        for (unsigned code : codes) {
            // insert reports false for a code that an earlier list already held.
            EXPECT_TRUE(listed.insert(code).second) << "code " << code << " in two lists";
            EXPECT_EQ(KeyInfo::table()[code].slot, slot) << code;
        }
    }
    EXPECT_EQ(KeyInfo::slotCodes(Slot::r1).front(), 48);  // stored order, not sorted
    EXPECT_EQ(KeyInfo::slotCodes(Slot::r3)[6], 10);
    for (unsigned code = 0; code < 128; ++code) {
        if (!listed.count(code)) {
            EXPECT_EQ(KeyInfo::table()[code].slot, Slot::r4) << code;
        }
    }
}

TEST(KeyInfo, LettersAreTheUsLetterKeys)
{
    // Code 10 is missing between 9 and 11 because it is the ISO key, not a letter.
    const std::set<unsigned> letters{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  11, 12, 13,
                                     14, 15, 16, 17, 31, 32, 34, 35, 37, 38, 40, 45, 46};
    EXPECT_EQ(KeyInfo::letterCodes().size(), 26u);
    // Goes through the whole table, so a key wrongly marked as a letter is found as well as a
    // letter left out.
    for (unsigned code = 0; code < 128; ++code) {
        const bool letter = letters.count(code) > 0;
        EXPECT_EQ(KeyInfo::table()[code].isLetter, letter) << code;
        EXPECT_EQ(KeyInfo::isLetterCode(code), letter) << code;
    }
    // Each letter's cap shows a single capital A to Z.
    for (unsigned code : letters) {
        const auto* key = tacta::LayoutKey::find(static_cast<std::uint16_t>(code));
        // Stops here on null, because the next lines read through the pointer.
        ASSERT_NE(key, nullptr) << code;
        ASSERT_EQ(key->label.size(), 1);
        EXPECT_TRUE(key->label[0] >= 'A' && key->label[0] <= 'Z') << code;
    }
}

TEST(KeyInfo, LayoutKeysTakeColumnAndPitchFromTheirCentre)
{
    for (const auto& key : tacta::LayoutKey::all()) {
        SCOPED_TRACE(key.code);
        const KeyInfo& info = KeyInfo::table()[key.code];
        const double centre = key.centreX();
        // Exact equality is right here, because both sides are results of columnFor for the same
        // centre.
        EXPECT_EQ(info.column, KeyInfo::columnFor(centre));
        // The cast cuts off the fraction before the remainder is taken: a centre of 13.875 gives
        // 13 % 3 = 1.
        EXPECT_EQ(info.pitchStep, static_cast<int>(centre) % 3);
    }
    // Runs over the table rather than the layout, so codes without a key in the layout are held to
    // the same ranges.
    for (const KeyInfo& info : KeyInfo::table()) {
        EXPECT_GE(info.column, 0.0f);
        EXPECT_LE(info.column, 1.0f);
        EXPECT_LE(info.pitchStep, 2);
    }
}

TEST(KeyInfo, ColumnForClampsAndMapsQAndP)
{
    // Centre 6.5 lies halfway between 2 and 11, so its column lies halfway between 0.05 and 0.75.
    // Values off either end are clamped, and NaN, which no ordinary comparison would clamp, has to
    // give 0.
    const std::pair<double, float> cases[] = {
        {2.0, 0.05f}, {11.0, 0.75f}, {6.5, 0.4f}, {-100.0, 0.0f}, {0.0, 0.0f},
        {1000.0, 1.0f}, {std::numeric_limits<double>::quiet_NaN(), 0.0f},
        {std::numeric_limits<double>::infinity(), 1.0f},
    };
    for (auto [centre, column] : cases)
        EXPECT_NEAR(KeyInfo::columnFor(centre), column, 1e-6f) << centre;
}

TEST(KeyInfo, MakeUsesTheGivenSlotArray)
{
    // An array that puts all codes in one slot shows that make takes the slot from its argument,
    // while letter flag, column and pitch step still come from code 12.
    KeyInfo::SlotArray allSpace;
    allSpace.fill(Slot::space);
    const KeyInfo info = KeyInfo::make(12, allSpace);
    EXPECT_EQ(info.slot, Slot::space);
    EXPECT_TRUE(info.isLetter);
    EXPECT_EQ(info, (KeyInfo{Slot::space, 0.05f, true, 2}));
    EXPECT_EQ(KeyInfo::make(12, KeyInfo::slotArray()), KeyInfo::table()[12]);
}
