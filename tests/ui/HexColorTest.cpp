/*
 * Checks that a colour text gives its colour when it holds six hexadecimal digits, with or without
 * one leading hash, and one opaque gray for everything else. The cases run as one parameterised
 * test, each under a name made from its description.
 */
#include "ui/design/HexColor.h"

#include <gtest/gtest.h>

using tacta::colorFromHex;
using tacta::kHexFallbackGray;

namespace {

struct HexCase {
    const char* name;
    QString text;
    QColor expected;
};

class HexColorTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexColorTest, ReadsSixDigitsOrGivesGray)
{
    const HexCase& c = GetParam();
    const QColor color = colorFromHex(c.text);
    // rgba() compares 8 bits per channel, so two colours built in different ways still count as
    // equal.
    EXPECT_EQ(color.rgba(), c.expected.rgba()) << c.name;
    EXPECT_EQ(color.alpha(), 255);
}

const QColor kOrange = QColor::fromRgb(0xff, 0x88, 0x00);

// The refused texts include ones a lenient number parser might take: a sign, or "0xff88", which is
// six characters long. Spaces, tabs and Unicode spaces at the ends are trimmed, line breaks are
// not.
INSTANTIATE_TEST_SUITE_P(
    Cases, HexColorTest,
    ::testing::Values(HexCase{"with hash", "#FF8800", kOrange}, HexCase{"without hash", "ff8800", kOrange},
                      HexCase{"spaces and tabs around", " \t#ff8800\t  ", kOrange},
                      HexCase{"no-break and em spaces around", QStringLiteral("\u00a0#ff8800\u2003"), kOrange},
                      HexCase{"mixed case", "#Ff8800", kOrange}, HexCase{"black", "#000000", QColor(0, 0, 0)},
                      HexCase{"white", "#FFFFFF", QColor(255, 255, 255)},
                      HexCase{"three digits", "#FFF", kHexFallbackGray},
                      HexCase{"seven digits", "#FF88001", kHexFallbackGray},
                      HexCase{"second hash stays", "##FF8800", kHexFallbackGray},
                      HexCase{"not hexadecimal", "#GG8800", kHexFallbackGray},
                      HexCase{"six letters, not digits", "#zzzzzz", kHexFallbackGray},
                      HexCase{"empty", "", kHexFallbackGray},
                      HexCase{"trailing newline is not trimmed", "#ff8800\n", kHexFallbackGray},
                      HexCase{"carriage return is not trimmed", "\r#ff8800", kHexFallbackGray},
                      HexCase{"alpha and colour", "#80FF8800", kHexFallbackGray},
                      HexCase{"colour name", "orange", kHexFallbackGray},
                      HexCase{"sign inside", "#+f8800", kHexFallbackGray},
                      HexCase{"hex prefix", "0xff88", kHexFallbackGray}),
    [](const ::testing::TestParamInfo<HexCase>& info) {
        // GoogleTest allows only letters, digits and underscores here: "with hash" becomes
        // "with_hash". Descriptions must still differ after this replacement.
        std::string name = info.param.name;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(HexColor, GrayIsHalfWhiteFullyOpaque)
{
    // Half of 255 is no whole number: 127 gives 0.498 and 128 gives 0.502, and the tolerance
    // admits both.
    EXPECT_NEAR(kHexFallbackGray.redF(), 0.5, 0.002);
    EXPECT_EQ(kHexFallbackGray.red(), kHexFallbackGray.green());
    EXPECT_EQ(kHexFallbackGray.green(), kHexFallbackGray.blue());
    EXPECT_EQ(kHexFallbackGray.alpha(), 255);
}

}  // namespace
