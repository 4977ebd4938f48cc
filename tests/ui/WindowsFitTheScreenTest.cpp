// The real program's windows where the screen or the compositor's tile is
// smaller than what they ask for: they stay inside it, so nothing of theirs
// lies past an edge where it cannot be reached.
#include "model/StoredJson.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/Eventually.h"
#include "support/TempDir.h"

#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <optional>

using tacta::test::eventually;
using tacta::test::PrivateDesktop;

namespace {

const QString kSettingsTitle = QStringLiteral("Tacta Settings");
const QString kWelcomeTitle = QStringLiteral("Welcome to Tacta");

bool writeSettings(const tacta::test::TempDir& data, const QJsonObject& settings)
{
    return tacta::writeFileAtomically(data.file("settings.json"), tacta::encodeStoredJSON(settings));
}

// The visible window of that title on the X server, in screen coordinates.
std::optional<QRect> xWindow(const PrivateDesktop& desktop, const QString& title)
{
    const QString id = desktop.x().query("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
    if (id.isEmpty() || id.contains('\n'))
        return std::nullopt;
    QRect rect;
    for (const QString& line : desktop.x().query("xdotool", {"getwindowgeometry", "--shell", id}).split('\n')) {
        const QString value = line.section('=', 1);
        if (line.startsWith("X="))
            rect.moveLeft(value.toInt());
        else if (line.startsWith("Y="))
            rect.moveTop(value.toInt());
        else if (line.startsWith("WIDTH="))
            rect.setWidth(value.toInt());
        else if (line.startsWith("HEIGHT="))
            rect.setHeight(value.toInt());
    }
    if (rect.isEmpty())
        return std::nullopt;
    return rect;
}

std::string describe(const std::optional<QRect>& rect)
{
    if (!rect)
        return "no window";
    return QStringLiteral("%1x%2 at %3,%4").arg(rect->width()).arg(rect->height()).arg(rect->x()).arg(rect->y()).toStdString();
}

TEST(WindowsFitTheScreen, FirstRunAndSettingsStayInsideASmallScreen)
{
    const QRect screen(0, 0, 800, 500);
    // xdotool places a window's origin a pixel up and left of where it is drawn.
    const QRect reported = screen.adjusted(-1, -1, 0, 0);
    PrivateDesktop desktop({.screen = screen.size()});
    ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
    tacta::test::TempDir data;
    ASSERT_TRUE(writeSettings(data, {{"hasCompletedOnboarding", false}}));
    tacta::test::TactaProcess app(desktop, data.path());
    app.keepLeakChecks();
    ASSERT_TRUE(app.launch());

    // The first run is taller than the screen: it shrinks to it and its page scrolls.
    ASSERT_TRUE(eventually([&] { return xWindow(desktop, kWelcomeTitle).has_value(); })) << app.output().toStdString();
    std::optional<QRect> welcome;
    EXPECT_TRUE(eventually([&] { return (welcome = xWindow(desktop, kWelcomeTitle)) && reported.contains(*welcome); }))
        << describe(welcome);
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->width(), 680);

    // Settings asks for 1180x780 and at least 1060x640: the screen is all it gets.
    ASSERT_TRUE(eventually([&] { return desktop.x().query("xdotool", {"getwindowfocus", "getwindowname"}) == kWelcomeTitle; }));
    ASSERT_TRUE(desktop.x().xdotool({"key", "--clearmodifiers", "ctrl+comma"}));
    std::optional<QRect> settings;
    EXPECT_TRUE(eventually([&] { return (settings = xWindow(desktop, kSettingsTitle)) && reported.contains(*settings); }))
        << describe(settings);
    // Nor does it ask the window manager for a minimum the screen cannot hold.
    const QString id = desktop.x().query("xdotool", {"search", "--onlyvisible", "--name", "^" + kSettingsTitle + "$"});
    const QString hints = desktop.x().query("xprop", {"-id", id, "WM_NORMAL_HINTS"});
    ASSERT_TRUE(hints.contains("WM_NORMAL_HINTS")) << hints.toStdString();
    const QRegularExpression minimum(QStringLiteral("minimum size: (\\d+) by (\\d+)"));
    const QRegularExpressionMatch match = minimum.match(hints);
    if (match.hasMatch()) {
        EXPECT_LE(match.captured(1).toInt(), screen.width()) << hints.toStdString();
        EXPECT_LE(match.captured(2).toInt(), screen.height()) << hints.toStdString();
    }
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
}

}  // namespace
