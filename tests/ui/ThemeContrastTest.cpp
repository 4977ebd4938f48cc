// Texts drawn in the theme's colours stay readable on the surfaces they sit
// on, light and dark (WCAG contrast: 4.5:1 for text).
#include "ui/design/Theme.h"
#include "support/Contrast.h"

#include <QPalette>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class NoPreference final : public tacta::ColorSchemeSource {
public:
    std::optional<bool> prefersDark() const override { return std::nullopt; }
};

using tacta::test::contrast;

TEST(ThemeContrast, DestructiveTextsAreReadableOnTheirSurfaces)
{
    tacta::Theme theme(std::make_unique<NoPreference>());
    for (const bool dark : {false, true}) {
        theme.setForcedDark(dark);
        ASSERT_EQ(theme.dark(), dark);
        const QPalette palette = theme.palette();
        struct Pair {
            const char* what;
            QColor text;
            QColor surface;
        };
        const Pair pairs[] = {
            // "Delete" on a plain button and in a menu.
            {"red text on a button", theme.destructiveText(), palette.color(QPalette::Button)},
            {"red text on the window", theme.destructiveText(), palette.color(QPalette::Window)},
            {"red text on the base", theme.destructiveText(), palette.color(QPalette::Base)},
            // The prominent destructive button: white on the filled red.
            {"white on the red button", theme.white(), theme.red()},
        };
        for (const Pair& p : pairs) {
            EXPECT_GE(contrast(p.text, p.surface), 4.5)
                << (dark ? "dark: " : "light: ") << p.what << " " << p.text.name().toStdString() << " on "
                << p.surface.name().toStdString() << " is " << contrast(p.text, p.surface) << ":1";
        }
    }
}

TEST(ThemeContrast, IndigoIsItsOwnColour)
{
    tacta::Theme theme(std::make_unique<NoPreference>());
    for (const bool dark : {false, true}) {
        theme.setForcedDark(dark);
        EXPECT_EQ(theme.namedColor("indigo"), theme.indigo());
        EXPECT_NE(theme.indigo(), theme.purple());
        EXPECT_NE(theme.indigo(), theme.blue());
        // Deep enough to carry a white symbol on a badge.
        EXPECT_GE(contrast(theme.white(), theme.indigo()), 4.5) << (dark ? "dark" : "light");
    }
}

}  // namespace
