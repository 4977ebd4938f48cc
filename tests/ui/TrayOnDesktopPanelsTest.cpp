// The real executable in real desktops' trays: xfce4-panel, LXQt's panel,
// KDE Plasma's shell and MATE's notification area, each under openbox on a
// private X server and session bus, driven by real clicks. The icon is drawn in the panel; a click on it
// opens the menu window by it, off the taskbar; a click on the panel closes
// it, as a menu closes; the panel's own context menu, drawn from the
// exported dbusmenu, opens the window where the click did, turns sound off
// (its check and the drawn icon follow) and quits. MATE draws an item's label
// in place of its icon, and LXQt draws none and shows only the tooltip's
// title: there the key count is on, and must leave the icon drawn and be in
// the tooltip's title.
//
// With TACTA_TRAY_SHOTS set to a folder, pictures of the tray with sound on
// and off and of the opened window are left there.
#include "model/StoredJson.h"
#include "dbus/StatusNotifierTypes.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/desktop/TrayItems.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/x11/DesktopPanel.h"
#include "support/x11/Screenshot.h"
#include "support/x11/XClient.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>
#include <QJsonObject>
#include <QRect>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <ostream>

namespace tacta::test {
// The host's name in the list of tests.
void PrintTo(PrivateDesktop::Tray tray, std::ostream* out)
{
    *out << (tray == PrivateDesktop::Tray::Plasma      ? "Plasma"
             : tray == PrivateDesktop::Tray::LxqtPanel ? "LXQt"
             : tray == PrivateDesktop::Tray::MatePanel ? "MATE"
                                                       : "Xfce");
}
}  // namespace tacta::test

using tacta::test::eventually;
using Tray = tacta::test::PrivateDesktop::Tray;
using namespace std::chrono_literals;

namespace {

enum MenuItem { kSoundItem = 2 };

// The orange bar across the logo's key: drawn only at full strength (sound on).
bool logoOrange(QRgb pixel)
{
    return qRed(pixel) > 200 && qGreen(pixel) > 100 && qGreen(pixel) < 180 && qBlue(pixel) < 100;
}

class TrayOnDesktopPanels : public ::testing::TestWithParam<Tray> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        tacta::registerStatusNotifierTypes();
    }

    // MATE draws the label in place of the icon, LXQt draws none and shows
    // only the tooltip's title: on both the count is on.
    bool showsCount() const { return GetParam() == Tray::MatePanel || GetParam() == Tray::LxqtPanel; }

    void launch()
    {
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("settings.json"),
            tacta::encodeStoredJSON(QJsonObject{
                {"hasCompletedOnboarding", true}, {"keyUpSounds", false}, {"showKeyCount", showsCount()}})));
        app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        // Drawn without GL, whatever the program leaks by its exit is its own.
        app->keepLeakChecks();
        ASSERT_TRUE(app->launch());
    }

    // The bus name of Tacta's tray icon, once it is there.
    QString itemService() const { return tacta::test::itemServiceOf(host, app->pid()); }

    QVariant call(const QString& path, const QString& interface, const QString& method, const QVariantList& args)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(itemService(), path, interface, method);
        message.setArguments(args);
        const QDBusMessage reply = host.call(message, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return {};
        return reply.arguments().value(0);
    }

    // The check of "Sound on" as the program publishes it: 1 ticked, 0 not.
    int soundCheck()
    {
        const QVariant value = call("/MenuBar", "com.canonical.dbusmenu", "GetProperty", {int(kSoundItem), "toggle-state"});
        return value.isValid() ? value.value<QDBusVariant>().variant().toInt() : -1;
    }

    tacta::SniToolTip toolTip()
    {
        const QVariant value = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                                    {"org.kde.StatusNotifierItem", "ToolTip"});
        tacta::SniToolTip tip;
        const QVariant inner = value.value<QDBusVariant>().variant();
        if (inner.canConvert<QDBusArgument>())
            inner.value<QDBusArgument>() >> tip;
        return tip;
    }

    // The tray's half of the panel, inside its border.
    QRect trayArea() const
    {
        const QRect panel = desktop.panel().geometry();
        return QRect(panel.left() + panel.width() / 2, panel.top() + 2, panel.width() / 2, panel.height() - 4);
    }

    // The middle of the logo's orange bar, as the panel draws it at full
    // strength; null while it is nowhere in the tray.
    QPoint drawnLogo() const
    {
        const QImage screen = tacta::test::screenshot(x());
        const QRect area = trayArea();
        if (screen.isNull() || area.isEmpty())
            return {};
        QRect orange;
        for (int py = area.top(); py <= area.bottom(); ++py)
            for (int px = area.left(); px <= area.right(); ++px)
                if (logoOrange(screen.pixel(px, py)))
                    orange |= QRect(px, py, 1, 1);
        // The bar, not a stray pixel of something else.
        return orange.width() >= 3 && orange.width() <= 30 ? orange.center() : QPoint();
    }

    // Whether something other than the panel's own colour is drawn around
    // `at`, with none of the logo's orange: the dimmed logo of sound off.
    bool dimmedLogoAt(QPoint at) const
    {
        const QImage screen = tacta::test::screenshot(x());
        if (screen.isNull())
            return false;
        const QRgb panel = screen.pixel(at.x(), trayArea().top());
        int drawn = 0;
        for (int py = at.y() - 6; py <= at.y() + 6; ++py)
            for (int px = at.x() - 8; px <= at.x() + 8; ++px) {
                const QRgb pixel = screen.pixel(px, py);
                if (logoOrange(pixel))
                    return false;
                if (qAbs(qRed(pixel) - qRed(panel)) + qAbs(qGreen(pixel) - qGreen(panel))
                        + qAbs(qBlue(pixel) - qBlue(panel)) > 30)
                    ++drawn;
            }
        return drawn >= 10;
    }

    // Leaves a picture for the eye when TACTA_TRAY_SHOTS names a folder.
    void keepShot(const QString& what, bool panelOnly) const
    {
        const QString folder = qEnvironmentVariable("TACTA_TRAY_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QImage screen = tacta::test::screenshot(x());
        if (panelOnly)
            screen = screen.copy(trayArea().adjusted(0, -2, 0, 2));
        screen.save(QStringLiteral("%1/%2-%3.png").arg(folder, kindName(), what));
    }

    QString kindName() const
    {
        switch (GetParam()) {
        case Tray::Plasma:
            return QStringLiteral("plasma");
        case Tray::LxqtPanel:
            return QStringLiteral("lxqt");
        case Tray::MatePanel:
            return QStringLiteral("mate");
        default:
            return QStringLiteral("xfce");
        }
    }

    QStringList visibleWindows() const
    {
        return x().query("xdotool", {"search", "--onlyvisible", "--name", ""}).split('\n', Qt::SkipEmptyParts);
    }

    QRect windowGeometry(const QString& id) const
    {
        int px = 0, py = 0, width = 0, height = 0;
        for (const QString& line : x().query("xdotool", {"getwindowgeometry", "--shell", id}).split('\n')) {
            const int value = line.section('=', 1).toInt();
            if (line.startsWith("X="))
                px = value;
            else if (line.startsWith("Y="))
                py = value;
            else if (line.startsWith("WIDTH="))
                width = value;
            else if (line.startsWith("HEIGHT="))
                height = value;
        }
        return QRect(px, py, width, height);
    }

    // Tacta's menu window while it is on the screen.
    QString menuWindow() const { return tacta::test::menuWindowOf(x(), app->pid()); }

    bool clickAt(QPoint at, int button = 1)
    {
        return x().xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", QString::number(button)});
    }

    // A right click on the icon; the panel's menu on the screen, or an empty rectangle.
    QRect openContextMenu(QPoint icon)
    {
        const QStringList shown = visibleWindows();
        const QSet<QString> before(shown.cbegin(), shown.cend());
        if (!clickAt(icon, 3))
            return {};
        QRect menu;
        eventually([&] {
            for (const QString& id : visibleWindows()) {
                const QRect place = windowGeometry(id);
                if (!before.contains(id) && place.width() > 40 && place.height() > 40) {
                    menu = place;
                    return true;
                }
            }
            return false;
        });
        return menu;
    }

    // The menu window opened by a left click on `icon`, or an empty rectangle.
    QRect openMenuFrom(QPoint icon, int timeoutMs = 60000)
    {
        if (!clickAt(icon) || !eventually([&] { return !menuWindow().isEmpty(); }, timeoutMs))
            return {};
        return windowGeometry(menuWindow());
    }

    const tacta::test::XvfbServer& x() const { return desktop.x(); }

    tacta::test::PrivateDesktop desktop{{.tray = GetParam()}};
    tacta::test::TempDir data;
    QDBusConnection host = desktop.bus().connect("host");
    std::unique_ptr<tacta::test::TactaProcess> app;
};

TEST_P(TrayOnDesktopPanels, IconOpensTheMenuByItAClickOnThePanelClosesItTheContextMenuTogglesSoundAndQuits)
{
    EXPECT_TRUE(drawnLogo().isNull()) << "the tray shows the logo before Tacta starts";
    launch();
    ASSERT_TRUE(eventually([&] { return !itemService().isEmpty(); })) << "Tacta never put its icon on the bus";
    QPoint icon;
    ASSERT_TRUE(eventually([&] { return !(icon = drawnLogo()).isNull(); })) << "the tray never drew the icon";
    keepShot("sound-on", true);
    if (showsCount()) {
        EXPECT_TRUE(eventually([&] { return toolTip().title == "Tacta, sound on · 0 keys today"; })) << "the count is not in the tooltip";
    }
    const QRect panel = desktop.panel().geometry();
    const bool panelAtTop = panel.center().y() < 500;

    // A click on the icon opens the menu window by it, on the panel's inner
    // side; it is no task.
    const QRect menu = openMenuFrom(icon);
    ASSERT_FALSE(menu.isEmpty()) << "the click opened no menu window";
    keepShot("window", false);
    EXPECT_LE(menu.left(), icon.x()) << "beside the icon";
    EXPECT_GE(menu.right(), icon.x()) << "beside the icon";
    if (panelAtTop) {
        EXPECT_GE(menu.top(), panel.bottom()) << "below the panel";
        EXPECT_LT(menu.top(), panel.bottom() + 40) << "just below the panel";
    } else {
        EXPECT_LE(menu.bottom(), panel.top()) << "above the panel";
        EXPECT_GT(menu.bottom(), panel.top() - 40) << "just above the panel";
    }
    const QString state = x().query("xprop", {"-id", menuWindow(), "_NET_WM_STATE"});
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_TASKBAR")) << state.toStdString();
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_PAGER")) << state.toStdString();
    // It has the keyboard: Escape closes it.
    ASSERT_TRUE(x().xdotool({"key", "Escape"}));
    ASSERT_TRUE(eventually([&] { return menuWindow().isEmpty(); })) << "Escape left the menu window open";

    // A click on the panel away from the icon closes it, as a menu closes.
    // About 1 in 12 runs under load, LXQt's panel let this click go by
    // (cause not found); one more click must open it.
    QRect again = openMenuFrom(icon, 15000);
    if (again.isEmpty()) {
        std::cerr << "the click after Escape opened no menu window; clicking again\n" << app->output().toStdString();
        again = openMenuFrom(icon);
    }
    ASSERT_FALSE(again.isEmpty()) << "the second click opened no menu window";
    // As a menu does once it is up, it holds the pointer: no click passes it by.
    tacta::test::XClient screen(x().display());
    ASSERT_TRUE(screen.ok());
    EXPECT_TRUE(eventually([&] { return screen.pointerHeldByAnother(); })) << "the menu window never held the pointer";
    ASSERT_TRUE(clickAt(QPoint(panel.center().x(), panel.center().y())));
    EXPECT_TRUE(eventually([&] { return menuWindow().isEmpty(); })) << "a click on the panel left the menu window open";

    // "Open Tacta…", the context menu's first entry, clicked where the panel
    // drew it: the window opens where the click on the icon opened it.
    QRect contextMenu = openContextMenu(icon);
    ASSERT_FALSE(contextMenu.isEmpty()) << "the right click opened no menu";
    ASSERT_TRUE(clickAt(QPoint(contextMenu.left() + 40, contextMenu.top() + 14)));
    ASSERT_TRUE(eventually([&] { return !menuWindow().isEmpty(); })) << "\"Open Tacta…\" opened no menu window";
    EXPECT_EQ(windowGeometry(menuWindow()), menu) << "not where the click on the icon opened it";
    ASSERT_TRUE(x().xdotool({"key", "Escape"}));
    ASSERT_TRUE(eventually([&] { return menuWindow().isEmpty(); }));

    // "Sound on" (the second entry) turns sound off: its check, the tooltip
    // and the drawn icon follow.
    ASSERT_EQ(soundCheck(), 1);
    ASSERT_FALSE(openContextMenu(icon).isEmpty()) << "the right click opened no menu";
    ASSERT_TRUE(x().xdotool({"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(eventually([&] { return soundCheck() == 0; })) << "the check stayed ticked";
    // The keys pressed on the way here counted while sound was on.
    const QRegularExpression offTitle(showsCount() ? "^Tacta, sound off · \\d+ keys? today$" : "^Tacta, sound off$");
    EXPECT_TRUE(eventually([&] { return offTitle.match(toolTip().title).hasMatch(); })) << toolTip().title.toStdString();
    EXPECT_TRUE(eventually([&] { return dimmedLogoAt(icon); })) << "the tray still draws the logo at full strength";
    keepShot("sound-off", true);

    // "Quit", the last entry: the program ends, and ends well.
    ASSERT_FALSE(openContextMenu(icon).isEmpty()) << "the right click opened no menu";
    ASSERT_TRUE(x().xdotool({"key", "Up", "Return"}));
    ASSERT_TRUE(app->waitForExit(60000ms)) << "Quit left the program running";
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << app->output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Hosts, TrayOnDesktopPanels, ::testing::Values(Tray::XfcePanel, Tray::LxqtPanel, Tray::Plasma, Tray::MatePanel),
                         [](const ::testing::TestParamInfo<Tray>& info) {
                             switch (info.param) {
                             case Tray::Plasma:
                                 return std::string("Plasma");
                             case Tray::LxqtPanel:
                                 return std::string("LxqtPanel");
                             case Tray::MatePanel:
                                 return std::string("MatePanel");
                             default:
                                 return std::string("XfcePanel");
                             }
                         });

}  // namespace
