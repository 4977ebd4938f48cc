// The prominent button's text stays readable on its fill, light and dark, at
// rest and pressed, for the accent and the destructive red; and the fill rule
// it uses deepens only what needs it.
#include "support/Contrast.h"
#include "ui/design/ReadableFill.h"
#include "ui/design/Theme.h"
#include "ui/shell/ViewEngine.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

using tacta::test::contrast;

// The colours a button really ended up with, read back from the created control and not from the
// theme.
struct Looks {
    QColor text;
    QColor fill;
};

// Creates a fresh button from inline QML and reads its colours through two helper properties, ink
// and face. An empty tint leaves the property unset, so the button uses its own default; "red"
// becomes "tint: Theme.red;". Setting down directly gives the pressed look without any mouse
// event.
Looks drawnAs(QQmlEngine& engine, const QString& tint, bool down)
{
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Controls\nimport Tacta.Design\n"
                                     "ProminentButton { text: \"Continue\"; %1 %2\n"
                                     "  readonly property color ink: palette.buttonText\n"
                                     "  readonly property color face: (background as Rectangle).color }")
                          .arg(tint.isEmpty() ? QString() : QStringLiteral("tint: Theme.") + tint + QStringLiteral(";"),
                               down ? QStringLiteral("down: true") : QString())
                          .toUtf8(),
                      QUrl(QStringLiteral("qrc:/ProminentButtonContrastTest.qml")));
    std::unique_ptr<QObject> button(component.create());
    EXPECT_TRUE(button) << component.errorString().toStdString();
    // Default QColor values are invalid, so the caller's isValid check stops on a button that
    // failed to load.
    if (!button)
        return {};
    return {button->property("ink").value<QColor>(), button->property("face").value<QColor>()};
}

TEST(ProminentButtonContrast, WhiteTextReadsOnTheFill)
{
    const auto engine = tacta::makeViewEngine();
    struct Case {
        const char* what;
        const char* tint;
        bool down;
    };
    const Case cases[] = {
        {"the accent", "", false},
        {"the accent, pressed", "", true},
        {"the red", "red", false},
        {"the red, pressed", "red", true},
    };
    // The appearance is forced before the buttons are created, so each one is drawn under the mode
    // being measured.
    for (const bool dark : {false, true}) {
        tacta::Theme::instance().setForcedDark(dark);
        for (const Case& c : cases) {
            const Looks looks = drawnAs(*engine, QString::fromLatin1(c.tint), c.down);
            ASSERT_TRUE(looks.fill.isValid()) << c.what;
            EXPECT_EQ(looks.text, QColor(Qt::white)) << c.what;
            // 4.5:1 is the WCAG AA minimum for normal-size text.
            EXPECT_GE(contrast(looks.text, looks.fill), 4.5)
                << (dark ? "dark: " : "light: ") << c.what << ": " << looks.text.name().toStdString() << " on "
                << looks.fill.name().toStdString() << " is " << contrast(looks.text, looks.fill) << ":1";
        }
    }
    // The theme is a shared instance, so the forced mode has to be lifted or it would carry over
    // into later tests in the same process.
    tacta::Theme::instance().setForcedDark(std::nullopt);
}

TEST(ProminentButtonContrast, FillRuleDeepensOnlyWhatNeedsIt)
{
    struct Case {
        const char* what;
        QColor fill;
        QColor text;
        bool kept;
    };
    // By the WCAG formula the dark blue has about 4.8:1 under white and is kept, while the light
    // blue has about 3.8:1 and must be deepened. The same light blue under black text has about
    // 5.6:1, so it stays as it is.
    const Case cases[] = {
        {"dark blue under white is kept", QColor(0x1c, 0x71, 0xd8), Qt::white, true},
        {"light blue under white is deepened", QColor(0x35, 0x84, 0xe4), Qt::white, false},
        {"yellow under white is deepened", QColor(0xe5, 0xa5, 0x0a), Qt::white, false},
        {"white under white turns to a grey", QColor(Qt::white), Qt::white, false},
        {"black text is left to its fill", QColor(0x35, 0x84, 0xe4), Qt::black, true},
    };
    for (const Case& c : cases) {
        const QColor fill = tacta::readableFill(c.fill, c.text, 4.5);
        // Kept means exactly the same colour; a fill that changes by even one step counts as
        // deepened.
        EXPECT_EQ(fill == c.fill, c.kept) << c.what << ": " << fill.name().toStdString();
        if (!c.kept) {
            // Two bounds pin the result: it must reach 4.5, and a colour 3 percent brighter must
            // fall under 4.6, where the extra 0.1 leaves room for rounding. A rule that simply
            // returned a very dark fill would fail the second bound.
            EXPECT_GE(contrast(fill, c.text), 4.5) << c.what;
            // Just enough: a lighter step would not read.
            EXPECT_LT(contrast(fill.lighter(103), c.text), 4.6) << c.what << ": " << fill.name().toStdString();
            // Hue runs from 0 to 1, so 0.02 is about 7 degrees. White and grey have no hue and
            // both report -1, so that case compares equal.
            EXPECT_NEAR(fill.hslHueF(), c.fill.hslHueF(), 0.02) << c.what;
        }
    }
}

}  // namespace
