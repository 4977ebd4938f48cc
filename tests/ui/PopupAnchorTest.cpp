// Where the menu window opens for a click on the tray icon: the host's point
// when it can be the icon's, else the pointer.
#include "ui/menu/PopupAnchor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace {

using tacta::menu::kAnchorReach;
using tacta::menu::popupAnchor;

// One click: the point the host reports, the pointer's position, the known screens and the anchor
// that should result.
struct AnchorCase {
    const char* what;
    QPoint host;
    QPoint pointer;
    QList<QRect> screens;
    QPoint expected;
};

// Named by what it shows in the list of tests.
void PrintTo(const AnchorCase& c, std::ostream* out)
{
    *out << c.what;
}

// Covers x 0 to 1599 and y 0 to 999, so a point at y 1000 is already below it.
const QRect kScreen(0, 0, 1600, 1000);
// Starts where the first screen ends and is 24 pixels taller, so y 1010 lies on this screen but
// would be off the first.
const QRect kRightScreen(1600, 0, 1280, 1024);
const QPoint kIcon(1457, 12);

class PopupAnchorTest : public ::testing::TestWithParam<AnchorCase> {};

// Falling back means returning the pointer itself, so a case that expects its pointer value is one
// where the host's point was refused.
TEST_P(PopupAnchorTest, TakesTheHostsPointOnlyWhenItCanBeTheIcon)
{
    const AnchorCase& c = GetParam();
    EXPECT_EQ(popupAnchor(c.host, c.pointer, c.screens), c.expected) << c.what;
}

// Each refusal should have one clear cause. The point below the screen is just 10 pixels from its
// pointer, so distance does not explain it. The edge case is off by the full reach in x and in y
// at once and still accepted, which shows that the reach is measured per axis and includes its
// limit; one more pixel in x is refused. Without screens the bounds test drops out, but a zero
// coordinate still falls back.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupAnchorTest,
    ::testing::Values(
        AnchorCase{"the click's point beside the pointer", {1460, 15}, kIcon, {kScreen}, {1460, 15}},
        AnchorCase{"a host that knows neither coordinate", {0, 0}, kIcon, {kScreen}, kIcon},
        AnchorCase{"a host that sends 0 for x only (0, 25)", {0, 25}, kIcon, {kScreen}, kIcon},
        AnchorCase{"a host that sends 0 for y only", {1457, 0}, kIcon, {kScreen}, kIcon},
        AnchorCase{"right of every screen", {5000, 15}, kIcon, {kScreen}, kIcon},
        AnchorCase{"left of every screen", {-20, 15}, kIcon, {kScreen}, kIcon},
        AnchorCase{"below every screen", {1457, 1000}, {1457, 990}, {kScreen}, {1457, 990}},
        AnchorCase{"far from the pointer", {300, 900}, kIcon, {kScreen}, kIcon},
        AnchorCase{"at the edge of the reach", {kIcon.x() - kAnchorReach, kIcon.y() + kAnchorReach}, kIcon, {kScreen},
                   {kIcon.x() - kAnchorReach, kIcon.y() + kAnchorReach}},
        AnchorCase{"one pixel beyond the reach", {kIcon.x() - kAnchorReach - 1, kIcon.y()}, kIcon, {kScreen}, kIcon},
        AnchorCase{"on the second screen", {1700, 10}, {1690, 12}, {kScreen, kRightScreen}, {1700, 10}},
        AnchorCase{"low on the taller second screen", {1700, 1010}, {1690, 1012}, {kScreen, kRightScreen},
                   {1700, 1010}},
        AnchorCase{"no screen known: the point stands", {1460, 15}, kIcon, {}, {1460, 15}},
        AnchorCase{"no screen known: a zero still falls back", {0, 25}, kIcon, {}, kIcon}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) {
        // GoogleTest parameter names must be unique and free of spaces and punctuation, so just
        // letters and digits are kept: "below every screen" becomes "beloweveryscreen". Two
        // descriptions that differ in punctuation alone would collide.
        std::string name;
        for (const char* c = info.param.what; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });

}  // namespace
