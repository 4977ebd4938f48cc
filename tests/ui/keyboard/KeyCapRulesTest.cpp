/*
 * Pins the numbers and colours the keyboard is drawn with, from the total width down to a single
 * cap's label. The geometry tests derive a unit from the width and feed it to cap metrics and
 * label sizes, then use the same geometry for hit testing. The colour tests go from key code to
 * cap style, and from style, scheme and accent hex to the final colours, including hex strings
 * that can't be parsed.
 */
#include "ui/design/HexColor.h"
#include "ui/keyboard/KeyCapRules.h"

#include <gtest/gtest.h>

using namespace tacta;

namespace {

// The expected sizes are written with two or three decimals, so they can't be compared exactly.
constexpr double kTolerance = 0.01;

QColor grey(double g) { return QColor::fromRgbF(float(g), float(g), float(g)); }

TEST(KeyboardGeometry, SizesFollowTheWidth)
{
    // The figures fit together: (800 - 2 * 17.6) / 15 gives the unit 50.987, 0.93 of it is the
    // 47.42 cap, and 0.16 of it is the 8.16 radius.
    const KeyboardGeometry wide(800);
    EXPECT_NEAR(wide.pad, 17.6, kTolerance);
    EXPECT_NEAR(wide.unit, 50.987, kTolerance);
    EXPECT_NEAR(wide.height, 321.02, kTolerance);

    const LayoutKey* q = LayoutKey::find(12);
    ASSERT_NE(q, nullptr);
    const CapMetrics cap(*q, wide.unit, false, false);
    EXPECT_NEAR(cap.width, 47.42, kTolerance);
    EXPECT_NEAR(cap.height, 47.42, kTolerance);
    EXPECT_NEAR(cap.radius, 8.16, kTolerance);

    struct Case {
        double width;
        double centred;
        double corner;
        double badge;
    };
    // The narrow row checks the lower limits. Halving the 800 results would give about 4.33 for
    // the corner label and 5.10 for the badge, but they must stop at 6.5 and 9.
    const Case cases[] = {{800, 15, 8.668, 10.197}, {400, 8, 6.5, 9}};
    for (const Case& c : cases) {
        const double unit = KeyboardGeometry(c.width).unit;
        EXPECT_NEAR(centredLabelSize(unit), c.centred, kTolerance) << c.width;
        EXPECT_NEAR(cornerLabelSize(unit), c.corner, kTolerance) << c.width;
        EXPECT_NEAR(badgeSize(unit), c.badge, kTolerance) << c.width;
    }
}

TEST(KeyboardGeometry, FunctionRowCapsTakeTheirRadiusFromTheirHeight)
{
    const double unit = KeyboardGeometry(800).unit;
    const CapMetrics f5(*LayoutKey::find(96), unit, false, false);
    EXPECT_NEAR(f5.radius, 0.3 * f5.height, 1e-9);
    // The height-based radius must come out smaller than the 0.16 * unit that the Q cap uses,
    // which shows that the two rules really differ here.
    EXPECT_LT(f5.radius, 0.16 * unit);
}

TEST(KeyboardGeometry, PressedAndHoveredFaces)
{
    const LayoutKey& a = *LayoutKey::find(0);
    const CapMetrics up(a, 50, false, false);
    const CapMetrics hover(a, 50, false, true);
    // This cap is both pressed and hovered, and pressed has to win: hovering alone gives a
    // negative drop, yet the drop expected here is positive.
    const CapMetrics down(a, 50, true, true);
    EXPECT_EQ(up.faceDrop, 0);
    EXPECT_LT(hover.faceDrop, 0);
    EXPECT_GT(down.faceDrop, 0);
    EXPECT_GT(down.faceRect().height(), up.faceRect().height());
    EXPECT_LT(down.shadowOpacity, up.shadowOpacity);
}

TEST(KeyboardGeometry, HitTestFindsTheKeyUnderThePoint)
{
    const KeyboardGeometry g(800);
    // Taking the centre of a key's rectangle and asking which key is there must lead back to the
    // same code, so capRect and keyAt have to change together.
    for (const LayoutKey& key : LayoutKey::all())
        EXPECT_EQ(g.keyAt(g.capRect(key).center()), key.code) << key.label.toStdString();
    // At width 800 the padding is 17.6, so this point lies in the border outside the caps.
    EXPECT_EQ(g.keyAt({1, 1}), std::nullopt);
    // The gap right of A belongs to no key.
    const QRectF a = g.capRect(*LayoutKey::find(0));
    // The gap is 0.07 of a unit, about 3.57 at this width; half of it puts the point in the middle
    // of the gap.
    EXPECT_EQ(g.keyAt({a.right() + 0.5 * 0.07 * g.unit, a.center().y()}), std::nullopt);
}

TEST(KeyCapStyle, LettersNumbersPunctuationAlphaReturnEscAccent)
{
    struct Case {
        std::uint16_t code;
        KeyCapStyle style;
    };
    // Digits and punctuation share the letters' style, and Space (49) does too. Code 200 has no
    // drawn key and falls back to Modifier.
    const Case cases[] = {
        {36, KeyCapStyle::Accent}, {53, KeyCapStyle::Accent},   {49, KeyCapStyle::Alpha},
        {0, KeyCapStyle::Alpha},   {12, KeyCapStyle::Alpha},    {18, KeyCapStyle::Alpha},
        {29, KeyCapStyle::Alpha},  {50, KeyCapStyle::Alpha},    {30, KeyCapStyle::Alpha},
        {47, KeyCapStyle::Alpha},  {51, KeyCapStyle::Modifier}, {48, KeyCapStyle::Modifier},
        {57, KeyCapStyle::Modifier}, {56, KeyCapStyle::Modifier}, {96, KeyCapStyle::Modifier},
        {123, KeyCapStyle::Modifier}, {200, KeyCapStyle::Modifier},
    };
    for (const Case& c : cases)
        EXPECT_EQ(keyCapStyle(c.code), c.style) << c.code;
}

TEST(KeyCapColours, AccentLabelsFollowTheLuminance)
{
    struct Case {
        QString hex;
        QColor label;
    };
    // Light accents get the dark label and the darker blue gets white. Strings that are no hex
    // colour, including FFF without its #, also end in white, while the eight-digit form is
    // accepted.
    const Case cases[] = {
        {"#FFFFFF", grey(0.15)}, {"#F2E6C9", grey(0.15)}, {"#3A76E0", Qt::white},
        {"", Qt::white},         {"#", Qt::white},        {"nothex", Qt::white},
        {"FFF", Qt::white},      {"#FFFFFFFF", grey(0.15)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(accentLabel(c.hex), c.label) << c.hex.toStdString();
}

TEST(KeyCapColours, SchemesChangeEverythingButTheAccentTop)
{
    KeyboardPalette light{false, "#3A76E0"};
    KeyboardPalette dark{true, "#3A76E0"};
    EXPECT_EQ(light.caseTop(), grey(0.9));
    EXPECT_EQ(dark.caseBottom(), grey(0.11));
    EXPECT_EQ(light.plate(), grey(0.62));
    EXPECT_EQ(dark.plate(), grey(0.06));
    EXPECT_EQ(light.capColors(KeyCapStyle::Alpha).top, grey(0.985));
    EXPECT_EQ(dark.capColors(KeyCapStyle::Modifier).text, grey(0.7));
    EXPECT_EQ(light.capColors(KeyCapStyle::Accent).top, dark.capColors(KeyCapStyle::Accent).top);
    const QColor side = light.capColors(KeyCapStyle::Accent).side;
    // The side is the accent darkened to 65 %: red 0x3A is 58, and 58 / 255 * 0.65 is about 0.148.
    // The tolerance is slightly more than one 8-bit colour step, 1 / 255 or about 0.0039.
    EXPECT_NEAR(side.redF(), 0x3A / 255.0 * 0.65, 0.005);
    EXPECT_NEAR(side.blueF(), 0xE0 / 255.0 * 0.65, 0.005);
    // An unreadable accent must still give a defined cap colour, the shared fallback gray.
    EXPECT_EQ(KeyboardPalette({false, "bad"}).capColors(KeyCapStyle::Accent).top, kHexFallbackGray);
}

TEST(KeyCapLabels, WordsInTheCornerCharactersInTheCentre)
{
    // The arrows take several bytes in UTF-8, so the text has to be decoded before its characters
    // are judged. F5 is two characters and belongs in the corner.
    for (const char* centred : {"Q", "1", ";", "←", "→", "↑", "↓"})
        EXPECT_TRUE(isCentredLabel(QString::fromUtf8(centred))) << centred;
    for (const char* corner : {"caps lock", "enter", "shift", "super", "space", "esc", "F5"})
        EXPECT_FALSE(isCentredLabel(QString::fromUtf8(corner))) << corner;
}

}  // namespace
