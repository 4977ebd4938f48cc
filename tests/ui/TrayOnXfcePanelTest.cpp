// The real executable in a real desktop's tray: xfce4-panel's status-notifier
// tray under openbox, on a private X server and session bus. A click on the
// icon opens the menu window under it, off the taskbar; the panel's own
// context menu, drawn from the exported dbusmenu, turns sound off (its check
// follows) and quits.
#include "model/StoredJson.h"
#include "dbus/StatusNotifierTypes.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/x11/Screenshot.h"
#include "support/x11/TrayPanel.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QJsonObject>
#include <QRect>
#include <QSet>

#include <gtest/gtest.h>

#include <memory>

using tacta::test::eventually;
using namespace std::chrono_literals;

namespace {

enum MenuItem { kSoundItem = 2 };

class TrayOnXfcePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        tacta::registerStatusNotifierTypes();
    }

    void launch()
    {
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("settings.json"),
            tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}, {"keyUpSounds", false}})));
        app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        // Drawn without GL, whatever the program leaks by its exit is its own.
        app->keepLeakChecks();
        ASSERT_TRUE(app->launch());
    }

    // The bus name of Tacta's tray icon, once it is there.
    QString itemService() const
    {
        const QString prefix = QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(app->pid());
        for (const QString& name : host.interface()->registeredServiceNames().value())
            if (name.startsWith(prefix))
                return name;
        return {};
    }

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

    QString toolTipTitle()
    {
        const QVariant value = call("/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get",
                                    {"org.kde.StatusNotifierItem", "ToolTip"});
        tacta::SniToolTip tip;
        const QVariant inner = value.value<QDBusVariant>().variant();
        if (inner.canConvert<QDBusArgument>())
            inner.value<QDBusArgument>() >> tip;
        return tip.title;
    }

    // The middle of what the tray draws: in the right quarter of the panel,
    // the pixels that differ from the panel's own colour. Null while nothing is drawn.
    QPoint trayIcon() const
    {
        const QImage screen = tacta::test::screenshot(x());
        const QRect panelArea = desktop.panel().geometry();
        if (screen.isNull() || panelArea.isEmpty())
            return {};
        // Inside the panel's border, right of its stretch and its middle line.
        const QRect area(panelArea.left() + panelArea.width() * 3 / 4, panelArea.top() + 2, panelArea.width() / 4,
                         panelArea.height() - 4);
        QHash<QRgb, int> counts;
        for (int py = area.top(); py <= area.bottom(); ++py)
            for (int px = area.left(); px <= area.right(); ++px)
                ++counts[screen.pixel(px, py)];
        QRgb background = 0;
        int most = 0;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > most) {
                most = it.value();
                background = it.key();
            }
        QRect drawn;
        for (int py = area.top(); py <= area.bottom(); ++py)
            for (int px = area.left(); px <= area.right(); ++px) {
                const QRgb pixel = screen.pixel(px, py);
                if (qAbs(qRed(pixel) - qRed(background)) + qAbs(qGreen(pixel) - qGreen(background))
                        + qAbs(qBlue(pixel) - qBlue(background)) > 60)
                    drawn |= QRect(px, py, 1, 1);
            }
        return drawn.isEmpty() ? QPoint() : drawn.center();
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
    QString menuWindow() const
    {
        return x().query("xdotool", {"search", "--onlyvisible", "--name", "^Tacta$"}).section('\n', 0, 0);
    }

    // A right click on the icon; true once the panel's menu is on the screen.
    bool openContextMenu(QPoint icon)
    {
        const QStringList shown = visibleWindows();
        const QSet<QString> before(shown.cbegin(), shown.cend());
        if (!x().xdotool({"mousemove", QString::number(icon.x()), QString::number(icon.y()), "click", "3"}))
            return false;
        return eventually([&] {
            for (const QString& id : visibleWindows())
                if (!before.contains(id) && windowGeometry(id).width() > 40)
                    return true;
            return false;
        });
    }

    const tacta::test::XvfbServer& x() const { return desktop.x(); }

    tacta::test::PrivateDesktop desktop{{.tray = tacta::test::PrivateDesktop::Tray::XfcePanel}};
    tacta::test::TempDir data;
    QDBusConnection host = desktop.bus().connect("host");
    std::unique_ptr<tacta::test::TactaProcess> app;
};

TEST_F(TrayOnXfcePanel, IconOpensTheMenuWindowAndTheContextMenuTurnsSoundOffAndQuits)
{
    EXPECT_TRUE(trayIcon().isNull()) << "the tray is empty before Tacta starts";
    launch();
    ASSERT_TRUE(eventually([&] { return !itemService().isEmpty(); })) << "Tacta never put its icon on the bus";
    QPoint icon;
    ASSERT_TRUE(eventually([&] { return !(icon = trayIcon()).isNull(); })) << "the tray never drew the icon";

    // A click on the icon opens the menu window under it; it is no task.
    ASSERT_TRUE(x().xdotool({"mousemove", QString::number(icon.x()), QString::number(icon.y()), "click", "1"}));
    ASSERT_TRUE(eventually([&] { return !menuWindow().isEmpty(); })) << "the click opened no menu window";
    const QRect menu = windowGeometry(menuWindow());
    EXPECT_LE(menu.left(), icon.x()) << "under the icon";
    EXPECT_GE(menu.right(), icon.x()) << "under the icon";
    EXPECT_GE(menu.top(), desktop.panel().geometry().bottom()) << "below the panel";
    EXPECT_LT(menu.top(), desktop.panel().geometry().bottom() + 40) << "just below the panel";
    const QString state = x().query("xprop", {"-id", menuWindow(), "_NET_WM_STATE"});
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_TASKBAR")) << state.toStdString();
    EXPECT_TRUE(state.contains("_NET_WM_STATE_SKIP_PAGER")) << state.toStdString();
    // It has the keyboard: Escape closes it.
    ASSERT_TRUE(x().xdotool({"key", "Escape"}));
    ASSERT_TRUE(eventually([&] { return menuWindow().isEmpty(); })) << "Escape left the menu window open";

    // The panel's context menu: "Sound on" (the second entry) turns sound
    // off, and its check follows.
    ASSERT_EQ(soundCheck(), 1);
    ASSERT_TRUE(openContextMenu(icon)) << "the right click opened no menu";
    ASSERT_TRUE(x().xdotool({"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(eventually([&] { return soundCheck() == 0; })) << "the check stayed ticked";
    EXPECT_TRUE(eventually([&] { return toolTipTitle() == "Tacta, sound off"; })) << toolTipTitle().toStdString();

    // "Quit", the last entry: the program ends, and ends well.
    ASSERT_TRUE(openContextMenu(icon)) << "the right click opened no menu";
    ASSERT_TRUE(x().xdotool({"key", "Up", "Return"}));
    ASSERT_TRUE(app->waitForExit(60000ms)) << "Quit left the program running";
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << app->output().toStdString();
}

}  // namespace
