/*
 * Checks the geometry, labels and names of the drawn keyboard. The keys are rectangles in key
 * units, with x growing to the right and y downwards, and the tests require that they form gapless
 * rows, stay inside the keyboard and do not overlap. The order of the list matters too: keys run
 * left to right within a row and the four arrows come last. Names are looked up by code and also
 * cover codes that no drawn key has.
 */
#include "model/KeyLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using tacta::LayoutKey;

TEST(KeyLayout, HasSeventySevenKeysWithUniqueCodes)
{
    const auto& keys = LayoutKey::all();
    ASSERT_EQ(keys.size(), 77u);
    std::set<std::uint16_t> codes;
    for (const auto& key : keys) {
        EXPECT_TRUE(codes.insert(key.code).second) << key.code;
        EXPECT_LT(key.code, 128);
        const LayoutKey* found = LayoutKey::find(key.code);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(*found, key);
    }
    // As many entries as keys, so no key was lost to another with the same code.
    EXPECT_EQ(LayoutKey::byCode().size(), 77);
    // Some of these codes still have a name, as KeyNames shows; they just have no place in the
    // layout.
    for (std::uint16_t missing : {10, 62, 64, 76, 117, 127, 200})
        EXPECT_EQ(LayoutKey::find(missing), nullptr) << missing;
}

TEST(KeyLayout, RowsAreContiguousAndOfTheirWidths)
{
    // Rows by top edge; the arrows (half height) are checked on their own.
    std::map<double, std::vector<const LayoutKey*>> rows;
    // The rows are grouped by exact y, so the keys of a row must hold the very same value. They
    // keep the order of all(), which makes the check of x below a check of that order too.
    for (const auto& key : LayoutKey::all()) {
        if (key.height != 0.5)
            rows[key.y].push_back(&key);
    }
    // Top edge, then total width and height. The tops follow from the heights: 0 + 0.6 = 0.6, then
    // 1.6, 2.6 and so on. The bottom row ends at 12 because the arrows fill the rest up to 15.
    const std::map<double, std::pair<double, double>> widthAndHeight{
        {0.0, {15, 0.6}}, {0.6, {15, 1}}, {1.6, {15, 1}},
        {2.6, {15, 1}},   {3.6, {15, 1}}, {4.6, {12, 1}},
    };
    ASSERT_EQ(rows.size(), widthAndHeight.size());
    for (const auto& [y, keys] : rows) {
        SCOPED_TRACE(y);
        // Must come before at(), which throws for a row that is not in the map.
        ASSERT_TRUE(widthAndHeight.count(y));
        double x = 0;
        for (const LayoutKey* key : keys) {
            // x is the sum of the widths so far, so a gap or an overlap shows at the first key
            // after it.
            EXPECT_DOUBLE_EQ(key->x, x) << key->code;
            EXPECT_DOUBLE_EQ(key->height, widthAndHeight.at(y).second) << key->code;
            x += key->width;
        }
        EXPECT_DOUBLE_EQ(x, widthAndHeight.at(y).first);
    }
}

TEST(KeyLayout, ArrowsFillTheBottomRight)
{
    const std::tuple<std::uint16_t, const char*, double, double> arrows[] = {
        {123, "←", 12, 5.1}, {126, "↑", 13, 4.6}, {125, "↓", 13, 5.1}, {124, "→", 14, 5.1}};
    const auto& keys = LayoutKey::all();
    for (size_t i = 0; i < std::size(arrows); ++i) {
        const auto& [code, label, x, y] = arrows[i];
        // The arrows are the last four of the 77 keys, at indexes 73 to 76.
        const LayoutKey& key = keys[keys.size() - 4 + i];
        EXPECT_EQ(key, (LayoutKey{code, QString::fromUtf8(label), x, y, 1, 0.5}));
    }
}

TEST(KeyLayout, KeysStayInsideTheKeyboardAndNeverOverlap)
{
    const auto& keys = LayoutKey::all();
    // Lets edges that touch count as apart in spite of rounding in sums such as 4.6 + 1.
    constexpr double eps = 1e-9;
    for (size_t i = 0; i < keys.size(); ++i) {
        const LayoutKey& a = keys[i];
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, tacta::kLayoutWidth + eps) << a.code;
        EXPECT_LE(a.y + a.height, tacta::kLayoutHeight + eps) << a.code;
        // Starting after i compares each pair once and no key with itself.
        for (size_t j = i + 1; j < keys.size(); ++j) {
            const LayoutKey& b = keys[j];
            // Two rectangles are apart when one ends before the other begins, either across or
            // down.
            const bool apart = a.x + a.width <= b.x + eps || b.x + b.width <= a.x + eps
                || a.y + a.height <= b.y + eps || b.y + b.height <= a.y + eps;
            EXPECT_TRUE(apart) << a.code << " overlaps " << b.code;
        }
    }
}

TEST(KeyLayout, CapLabelsUsePcModifierNames)
{
    // Left and right modifiers carry the same label; telling them apart is left to
    // LayoutKey::name.
    const std::pair<std::uint16_t, const char*> labels[] = {
        {53, "esc"},  {50, "`"},     {51, "backspace"}, {42, "\\"},   {57, "caps lock"},
        {36, "enter"}, {56, "shift"}, {60, "shift"},     {63, "fn"},   {59, "ctrl"},
        {58, "alt"},  {55, "super"}, {49, "space"},     {54, "super"}, {61, "alt"},
    };
    for (auto [code, label] : labels)
        EXPECT_EQ(LayoutKey::find(code)->label, QString::fromUtf8(label)) << code;
}

TEST(KeyLayout, QAndPCentres)
{
    // These two centres are the fixed points of the column figures in the KeyInfo tests: 2 gives
    // 0.05 and 11 gives 0.75.
    EXPECT_DOUBLE_EQ(LayoutKey::find(12)->centreX(), 2.0);
    EXPECT_DOUBLE_EQ(LayoutKey::find(35)->centreX(), 11.0);
}

TEST(KeyLayout, EqualKeysHashAlike)
{
    const LayoutKey a = *LayoutKey::find(12);
    LayoutKey b = a;
    EXPECT_EQ(qHash(a), qHash(b));
    // Only inequality is checked after the change, because different keys may still share a hash.
    b.width = 2;
    EXPECT_NE(a, b);
}

TEST(KeyLayout, KeyNames)
{
    // The groups follow how a name is found. Modifiers come first because their label alone does
    // not tell the side: 56 and 60 both show "shift". A label of one character is kept, a longer
    // one is capitalised word by word, and a code with no known name becomes "Key" and its number.
    const std::pair<std::uint16_t, const char*> names[] = {
        // Fixed modifier names.
        {54, "Right Super"}, {55, "Left Super"}, {56, "Left Shift"},
        {58, "Left Alt"},    {60, "Right Shift"}, {61, "Right Alt"},
        // One-grapheme labels stand as they are.
        {12, "Q"}, {18, "1"}, {123, "←"}, {50, "`"}, {42, "\\"},
        // Other labels, each word capitalised.
        {53, "Esc"}, {57, "Caps Lock"}, {51, "Backspace"}, {48, "Tab"}, {36, "Enter"},
        {49, "Space"}, {63, "Fn"}, {59, "Ctrl"}, {109, "F10"}, {122, "F1"},
        // Codes the layout lacks.
        {10, "§"}, {62, "Right Ctrl"}, {64, "F17"}, {65, "Keypad ."}, {67, "Keypad *"},
        {69, "Keypad +"}, {71, "Keypad Clear"}, {72, "Volume Up"}, {73, "Volume Down"},
        {74, "Mute"}, {75, "Keypad /"}, {76, "Keypad Enter"}, {78, "Keypad \u2212"},
        {79, "F18"}, {80, "F19"}, {81, "Keypad ="}, {82, "Keypad 0"}, {84, "Keypad 2"},
        {89, "Keypad 7"}, {90, "F20"}, {91, "Keypad 8"}, {92, "Keypad 9"}, {93, "¥"},
        {94, "_"}, {95, "Keypad ,"}, {102, "英数"}, {104, "かな"}, {105, "F13"},
        {106, "F16"}, {107, "F14"}, {113, "F15"}, {114, "Insert"}, {115, "Home"},
        {116, "Page Up"}, {117, "Delete"}, {119, "End"}, {121, "Page Down"},
        // Anything else.
        {66, "Key 66"}, {127, "Key 127"}, {128, "Key 128"}, {200, "Key 200"}, {65535, "Key 65535"},
    };
    for (auto [code, name] : names)
        EXPECT_EQ(LayoutKey::name(code), QString::fromUtf8(name)) << code;
}
