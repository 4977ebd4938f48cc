// Texts drawn in the theme's colours stay readable on the surfaces they sit
// on, light and dark (WCAG contrast: 4.5:1 for text).
#include "ui/design/Theme.h"
#include "support/Contrast.h"
#include "ui/design/ReadableFill.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QJSValue>

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>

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

// The faces of the style's push button in the theme's colours: at rest and
// hovered (each a gradient, top and bottom) and pressed, as the style works
// them out from the palette's button colour.
QList<QPair<QString, QColor>> buttonFaces(QQmlEngine& engine, const QColor& button)
{
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        import QtQuick.Controls.Fusion.impl
        Button {
            function faces() {
                const rest = Fusion.buttonColor(palette, false, false, false)
                const hovered = Fusion.buttonColor(palette, false, false, true)
                return [Fusion.gradientStart(rest), Fusion.gradientStop(rest),
                        Fusion.gradientStart(hovered), Fusion.gradientStop(hovered),
                        Fusion.buttonColor(palette, false, true, false),
                        Fusion.buttonColor(palette, false, true, true)]
            }
        })", QUrl(QStringLiteral("qrc:/tests/ButtonFaces.qml")));
    std::unique_ptr<QObject> made(component.create());
    if (!made) {
        ADD_FAILURE() << component.errorString().toStdString();
        return {};
    }
    auto* palette = made->property("palette").value<QObject*>();
    if (!palette) {
        ADD_FAILURE() << "the button has no palette";
        return {};
    }
    palette->setProperty("button", button);
    QVariant faces;
    QMetaObject::invokeMethod(made.get(), "faces", Q_RETURN_ARG(QVariant, faces));
    const QVariantList list = faces.value<QJSValue>().toVariant().toList();
    const char* names[] = {"top at rest", "bottom at rest", "top hovered", "bottom hovered", "pressed", "pressed hovered"};
    QList<QPair<QString, QColor>> out;
    for (qsizetype i = 0; i < list.size() && i < qsizetype(std::size(names)); ++i)
        out.append({QString::fromLatin1(names[i]), list[i].value<QColor>()});
    if (out.size() != qsizetype(std::size(names)))
        ADD_FAILURE() << "the style gave " << list.size() << " faces";
    return out;
}

// "Delete", "Reset to base sound" and "Reset All Keys" are red text on the
// style's push button: readable on every face the button shows.
TEST(ThemeContrast, DestructiveTextsAreReadableOnEveryButtonFace)
{
    tacta::Theme theme(std::make_unique<NoPreference>());
    QQmlEngine engine;
    for (const bool dark : {false, true}) {
        theme.setForcedDark(dark);
        ASSERT_EQ(theme.dark(), dark);
        const auto faces = buttonFaces(engine, theme.palette().color(QPalette::Button));
        ASSERT_FALSE(faces.isEmpty());
        for (const auto& [what, face] : faces) {
            EXPECT_GE(contrast(theme.destructiveText(), face), 4.5)
                << (dark ? "dark: " : "light: ") << theme.destructiveText().name().toStdString() << " on the "
                << what.toStdString() << " face " << face.name().toStdString() << " is "
                << contrast(theme.destructiveText(), face) << ":1";
        }
    }
}

// A page's scroll bar: the style's handle, at rest and pressed, over the
// window it sits on, stands out as a control must (3:1) in the theme's own
// palettes, which it uses where the desktop's has the other lightness.
TEST(ThemeContrast, ScrollBarHandlesStandOutFromTheWindow)
{
    const QPalette desktop = QGuiApplication::palette();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import QtQuick.Controls
        ScrollBar {
            policy: ScrollBar.AlwaysOn
            size: 0.3
            height: 200
        })", QUrl(QStringLiteral("qrc:/tests/ScrollBarHandle.qml")));
    std::unique_ptr<QObject> bar(component.create());
    ASSERT_TRUE(bar) << component.errorString().toStdString();
    auto* palette = bar->property("palette").value<QObject*>();
    auto* handle = bar->property("contentItem").value<QObject*>();
    ASSERT_TRUE(palette && handle);
    for (const bool dark : {false, true}) {
        QGuiApplication::setPalette(QPalette(dark ? QColor(0xef, 0xef, 0xef) : QColor(0x30, 0x30, 0x30)));
        tacta::Theme theme(std::make_unique<NoPreference>());
        theme.setForcedDark(dark);
        const QPalette colors = theme.palette();
        palette->setProperty("window", colors.color(QPalette::Window));
        palette->setProperty("mid", colors.color(QPalette::Mid));
        palette->setProperty("dark", colors.color(QPalette::Dark));
        const QColor window = colors.color(QPalette::Window);
        for (const bool pressed : {false, true}) {
            bar->setProperty("pressed", pressed);
            const QColor drawn = handle->property("color").value<QColor>();
            const double opacity = handle->property("opacity").toDouble();
            ASSERT_GT(opacity, 0.0) << "an always-on handle is drawn";
            const QColor seen = QColor::fromRgbF(float(opacity * drawn.redF() + (1 - opacity) * window.redF()),
                                                 float(opacity * drawn.greenF() + (1 - opacity) * window.greenF()),
                                                 float(opacity * drawn.blueF() + (1 - opacity) * window.blueF()));
            EXPECT_GE(contrast(seen, window), 3.0)
                << (dark ? "dark" : "light") << (pressed ? ", pressed: " : ": ") << drawn.name().toStdString()
                << " at " << opacity << " over " << window.name().toStdString() << " is " << contrast(seen, window)
                << ":1";
        }
    }
    QGuiApplication::setPalette(desktop);
}

// A desktop palette of the wished-for lightness is kept, with the colours
// controls are drawn in mended: Qt's own light palette (as X11 and the
// offscreen platform give it) draws scroll bar handles at 1.5:1 and white on
// its highlight at 3.7:1; a dark desktop's may err the other way.
TEST(ThemeContrast, KeptDesktopPalettesDrawControlsThatStandOut)
{
    struct Desktop {
        const char* what;
        QRgb window, mid, dark, highlight, highlightedText;
    };
    const Desktop desktops[] = {
        {"Qt's light palette", 0xefefef, 0xb8b8b8, 0x9f9f9f, 0x308cc6, 0xffffff},
        {"a dark palette with a light highlight", 0x353535, 0x404040, 0x4a4a4a, 0x62a0ea, 0xffffff},
        {"a dark palette with dark highlighted text", 0x202020, 0x303030, 0x383838, 0x99c1f1, 0x101010},
    };
    for (const Desktop& d : desktops) {
        QPalette desktop(QColor::fromRgb(d.window));
        desktop.setColor(QPalette::Window, QColor::fromRgb(d.window));
        desktop.setColor(QPalette::Mid, QColor::fromRgb(d.mid));
        desktop.setColor(QPalette::Dark, QColor::fromRgb(d.dark));
        desktop.setColor(QPalette::Highlight, QColor::fromRgb(d.highlight));
        desktop.setColor(QPalette::HighlightedText, QColor::fromRgb(d.highlightedText));
        const bool dark = tacta::Theme::isDarkPalette(desktop);
        const QPalette drawn = tacta::Theme::paletteFor(desktop, dark);
        EXPECT_EQ(drawn.color(QPalette::Window), desktop.color(QPalette::Window)) << d.what << ": the desktop's is kept";
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            const QColor window = drawn.color(group, QPalette::Window);
            EXPECT_GE(contrast(drawn.color(group, QPalette::HighlightedText), drawn.color(group, QPalette::Highlight)), 4.5)
                << d.what << ": highlighted text " << drawn.color(group, QPalette::Highlight).name().toStdString();
            for (const auto role : {QPalette::Mid, QPalette::Dark}) {
                const QColor handle = tacta::blended(drawn.color(group, role), 0.75, window);
                EXPECT_GE(contrast(handle, window), 3.0) << d.what << ": handle " << handle.name().toStdString()
                                                         << " on " << window.name().toStdString();
            }
        }
    }
}

// Orange notices read at 4.5:1 on the deepest tint they sit on, light and dark.
TEST(ThemeContrast, NoticeTextIsReadableOnTheSidebar)
{
    tacta::Theme theme(std::make_unique<NoPreference>());
    for (const bool dark : {false, true}) {
        theme.setForcedDark(dark);
        const QColor block = tacta::blended(theme.text(), dark ? 0.10 : 0.06,
                                            tacta::blended(theme.text(), dark ? 0.07 : 0.045, theme.window()));
        for (const QColor& surface : {theme.window(), block}) {
            EXPECT_GE(contrast(theme.noticeText(), surface), 4.5)
                << (dark ? "dark: " : "light: ") << theme.noticeText().name().toStdString() << " on "
                << surface.name().toStdString();
        }
    }
}

}  // namespace
