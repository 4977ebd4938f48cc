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

// The visible window of that title on the X server.
QString xWindowId(const PrivateDesktop& desktop, const QString& title)
{
    const QString id = desktop.x().query("xdotool", {"search", "--onlyvisible", "--name", "^" + title + "$"});
    return id.contains('\n') ? QString() : id;
}

// The numbers after the `=` of an xprop line, e.g. "_NET_WORKAREA(CARDINAL) = 0, 31, 800, 469".
QList<int> cardinals(const QString& xprop)
{
    QList<int> numbers;
    for (const QString& number : xprop.section('=', 1).split(',', Qt::SkipEmptyParts))
        numbers.append(number.trimmed().toInt());
    return numbers;
}

// The whole window of that title as the user sees it: its content and the
// window manager's frame (title bar and borders), in screen coordinates.
std::optional<QRect> xFrame(const PrivateDesktop& desktop, const QString& title)
{
    const QString id = xWindowId(desktop, title);
    if (id.isEmpty())
        return std::nullopt;
    QRect content;
    for (const QString& line : desktop.x().query("xwininfo", {"-id", id}).split('\n')) {
        const QString value = line.section(':', 1).trimmed();
        if (line.contains("Absolute upper-left X:"))
            content.moveLeft(value.toInt());
        else if (line.contains("Absolute upper-left Y:"))
            content.moveTop(value.toInt());
        else if (line.trimmed().startsWith("Width:"))
            content.setWidth(value.toInt());
        else if (line.trimmed().startsWith("Height:"))
            content.setHeight(value.toInt());
    }
    // left, right, top, bottom
    const QList<int> frame = cardinals(desktop.x().query("xprop", {"-id", id, "_NET_FRAME_EXTENTS"}));
    if (content.isEmpty() || frame.size() != 4)
        return std::nullopt;
    return content.adjusted(-frame[0], -frame[2], frame[1], frame[3]);
}

std::string describe(const std::optional<QRect>& rect)
{
    if (!rect)
        return "no window";
    return QStringLiteral("%1x%2 at %3,%4").arg(rect->width()).arg(rect->height()).arg(rect->x()).arg(rect->y()).toStdString();
}

// On a small screen under openbox with xfce4-panel, the whole frame, title
// bar included, lies on the screen's free area beside the panel: a title bar
// past the edge leaves a window that cannot be moved.
TEST(WindowsFitTheScreen, FirstRunAndSettingsStayInsideASmallScreen)
{
    const QSize screen(800, 500);
    PrivateDesktop desktop({.tray = PrivateDesktop::Tray::XfcePanel, .screen = screen});
    ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
    const QList<int> workArea = cardinals(desktop.x().query("xprop", {"-root", "_NET_WORKAREA"}));
    ASSERT_GE(workArea.size(), 4);
    const QRect free(workArea[0], workArea[1], workArea[2], workArea[3]);
    // The panel takes its strip off the free area.
    ASSERT_LT(free.height(), screen.height());
    tacta::test::TempDir data;
    ASSERT_TRUE(writeSettings(data, {{"hasCompletedOnboarding", false}}));
    tacta::test::TactaProcess app(desktop, data.path());
    app.keepLeakChecks();
    ASSERT_TRUE(app.launch());

    // The first run is taller than the free area: it shrinks to it and its page scrolls.
    ASSERT_TRUE(eventually([&] { return xFrame(desktop, kWelcomeTitle).has_value(); })) << app.output().toStdString();
    std::optional<QRect> welcome;
    EXPECT_TRUE(eventually([&] { return (welcome = xFrame(desktop, kWelcomeTitle)) && free.contains(*welcome); }))
        << describe(welcome) << " outside " << describe(free);
    ASSERT_TRUE(welcome);
    // It keeps its width; only its height gives way.
    EXPECT_GE(welcome->width(), 680);

    // Settings asks for 1180x780 and at least 1060x640: the free area is all it gets.
    ASSERT_TRUE(eventually([&] { return desktop.x().query("xdotool", {"getwindowfocus", "getwindowname"}) == kWelcomeTitle; }));
    ASSERT_TRUE(desktop.x().xdotool({"key", "--clearmodifiers", "ctrl+comma"}));
    std::optional<QRect> settings;
    EXPECT_TRUE(eventually([&] { return (settings = xFrame(desktop, kSettingsTitle)) && free.contains(*settings); }))
        << describe(settings) << " outside " << describe(free);
    // Nor does it ask the window manager for a minimum the screen cannot hold.
    const QString hints = desktop.x().query("xprop", {"-id", xWindowId(desktop, kSettingsTitle), "WM_NORMAL_HINTS"});
    ASSERT_TRUE(hints.contains("WM_NORMAL_HINTS")) << hints.toStdString();
    const QRegularExpression minimum(QStringLiteral("minimum size: (\\d+) by (\\d+)"));
    const QRegularExpressionMatch match = minimum.match(hints);
    if (match.hasMatch()) {
        EXPECT_LE(match.captured(1).toInt(), free.width()) << hints.toStdString();
        EXPECT_LE(match.captured(2).toInt(), free.height()) << hints.toStdString();
    }
    EXPECT_TRUE(app.quit()) << app.output().toStdString();
}

}  // namespace
