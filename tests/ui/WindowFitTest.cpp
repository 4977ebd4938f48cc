/*
 * Checks the arithmetic for a window's size and position with plain values, so no window or
 * display is needed. The first test feeds wanted sizes, a free area and a minimum hint to
 * fitToScreen and compares the size, minimum and maximum it returns. The second gives placeInArea
 * a content size, frame margins and an area, and compares the content's top-left corner. Both run
 * a table of cases whose names appear in the failure messages.
 */
#include "ui/shell/WindowFit.h"

#include <gtest/gtest.h>

namespace {

using tacta::MinimumHint;
using tacta::WindowSizes;

constexpr int kUnlimited = 16777215;  // QWindow's "no maximum"

TEST(WindowFit, SizesAndMinimumFollowTheScreensFreeArea)
{
    // Each set is size, minimum, maximum. These three cover a resizable window with a minimum, a
    // fixed one whose three sizes are equal, and a resizable one without a minimum.
    const WindowSizes settings{{1180, 780}, {1060, 640}, {kUnlimited, kUnlimited}};
    const WindowSizes firstRun{{680, 560}, {680, 560}, {680, 560}};
    const WindowSizes plain{{400, 300}, {0, 0}, {kUnlimited, kUnlimited}};
    struct Case {
        const char* name;
        WindowSizes wanted;
        QSize area;
        MinimumHint hint;
        WindowSizes expected;
    };
    // Width and height are cut separately, but the minimum goes as a whole: an area of 1000x1000
    // turns 1180x780 into 1000x780 and drops 1060x640, though its height would fit. A dropped
    // minimum is {}, the invalid QSize(-1, -1), which does not equal {0, 0}. A fixed window keeps
    // its three sizes equal even when Enforced, and an empty area limits nothing.
    const Case cases[] = {
        {"settings on a large X11 screen", settings, {1600, 1000}, MinimumHint::Advisory, settings},
        {"settings where the first size just fits", settings, {1180, 780}, MinimumHint::Advisory, settings},
        {"settings on a screen narrower than the first size",
         settings, {1100, 1000}, MinimumHint::Advisory, {{1100, 780}, {1060, 640}, {kUnlimited, kUnlimited}}},
        {"settings on a screen narrower than the minimum",
         settings, {1000, 1000}, MinimumHint::Advisory, {{1000, 780}, {}, {kUnlimited, kUnlimited}}},
        {"settings on a screen lower than the minimum",
         settings, {1600, 600}, MinimumHint::Advisory, {{1180, 600}, {}, {kUnlimited, kUnlimited}}},
        {"settings on a small screen", settings, {800, 500}, MinimumHint::Advisory, {{800, 500}, {}, {kUnlimited, kUnlimited}}},
        // The compositor may tile it smaller than any hint; Qt would then cut the page.
        {"settings on Wayland", settings, {1600, 1000}, MinimumHint::Enforced, {{1180, 780}, {}, {kUnlimited, kUnlimited}}},
        {"first run on a large screen", firstRun, {1600, 1000}, MinimumHint::Advisory, firstRun},
        {"first run on a large Wayland screen", firstRun, {1600, 1000}, MinimumHint::Enforced, firstRun},
        {"first run on a low screen", firstRun, {800, 500}, MinimumHint::Advisory, {{680, 500}, {680, 500}, {680, 500}}},
        {"first run on a low Wayland screen", firstRun, {800, 500}, MinimumHint::Enforced, {{680, 500}, {680, 500}, {680, 500}}},
        {"first run on a narrow screen", firstRun, {600, 1000}, MinimumHint::Advisory, {{600, 560}, {600, 560}, {600, 560}}},
        {"a window without a minimum", plain, {1600, 1000}, MinimumHint::Advisory, plain},
        {"a window without a minimum on Wayland", plain, {1600, 1000}, MinimumHint::Enforced, {{400, 300}, {}, {kUnlimited, kUnlimited}}},
        {"no screen size known", settings, {}, MinimumHint::Advisory, settings},
        {"an empty screen", settings, {0, 0}, MinimumHint::Advisory, settings},
        {"no screen size known on Wayland", settings, {}, MinimumHint::Enforced, {{1180, 780}, {}, {kUnlimited, kUnlimited}}},
    };
    for (const Case& c : cases) {
        const WindowSizes got = tacta::fitToScreen(c.wanted, c.area, c.hint);
        EXPECT_EQ(got.size, c.expected.size) << c.name;
        EXPECT_EQ(got.minimum, c.expected.minimum) << c.name;
        EXPECT_EQ(got.maximum, c.expected.maximum) << c.name;
    }
}

// The frame, not only the content, is centred on the free area; a frame too
// big for it keeps its title bar on it.
TEST(WindowFit, TheFrameIsPlacedOnTheFreeArea)
{
    const QMargins openbox(1, 21, 1, 1);  // left, top, right, bottom
    // An 800x500 screen with a 31 pixel strip taken off its top.
    const QRect belowPanel(0, 31, 800, 469);
    struct Case {
        const char* name;
        QSize content;
        QMargins frame;
        QRect area;
        QPoint expected;  // the content's top-left corner
    };
    // Half the leftover room goes before the frame, then the frame's left and top margins lead to
    // the content. With openbox below the panel, 400x300 becomes 402x322, leaving 398x147; x is 0
    // + 199 + 1 = 200 and y is 31 + 73 + 21 = 125. Negative leftover counts as zero, and an odd
    // pixel ends up right or below.
    const Case cases[] = {
        {"no frame, centred", {400, 300}, {}, {0, 0, 800, 500}, {200, 100}},
        {"a frame, centred with its title bar", {400, 300}, openbox, {0, 0, 800, 500}, {200, 110}},
        {"an area that starts below a panel", {400, 300}, openbox, belowPanel, {200, 125}},
        {"an area that starts right of a panel", {400, 300}, openbox, {48, 0, 752, 500}, {224, 110}},
        {"content fitted to the room the frame leaves", {798, 447}, openbox, belowPanel, {1, 52}},
        {"content as big as the area, frame past it", {800, 469}, openbox, belowPanel, {1, 52}},
        {"content bigger than the area", {1180, 780}, openbox, belowPanel, {1, 52}},
        {"an odd leftover pixel", {401, 301}, {}, {0, 0, 800, 500}, {199, 99}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tacta::placeInArea(c.content, c.frame, c.area), c.expected) << c.name;
}

}  // namespace
