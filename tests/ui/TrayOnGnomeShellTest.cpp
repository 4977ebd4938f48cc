// The real executable in GNOME Shell's top bar, where the AppIndicator
// extension hosts status-notifier items, on a private X server and session
// bus. The icon must be there after every start, stay there and be drawn,
// and come back when the extension restarts; the shell's context menu, drawn
// from the exported dbusmenu, turns sound off and quits.
#include "model/StoredJson.h"
#include "support/desktop/GnomeShellTray.h"
#include "support/x11/HostSession.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaBesideTray.h"
#include "support/desktop/TactaProcess.h"
#include "support/desktop/TrayItems.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/x11/Screenshot.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

using tacta::test::eventually;
using namespace std::chrono_literals;

namespace {

enum MenuItem { kSoundItem = 2 };

// How long after its start the item must still be listed: the extension
// drops an item it cannot use within a second or so of reading it.
constexpr int kSettleMs = 3000;

class TrayOnGnomeShell : public tacta::test::TactaBesideTray<> {
protected:
    TrayOnGnomeShell() : TactaBesideTray({.tray = tacta::test::PrivateDesktop::Tray::GnomeShell}) {}

    // The right part of the top bar, where the extension puts the items (the clock is in the middle).
    static QRect trayArea() { return QRect(768, 0, 512, 24); }

    // Where the top bar now shows something it did not show in `before`.
    QRect drawnSince(const QImage& before) const
    {
        return tacta::test::changedArea(before, tacta::test::screenshot(desktop.x()), trayArea());
    }

    // The logo's orange key mark in the tray area, or an empty rectangle (none
    // while sound is off: the icon is dimmed then).
    QRect drawnLogo() const
    {
        const QImage shot = tacta::test::screenshot(desktop.x());
        const QRect area = trayArea() & shot.rect();
        QRect found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                if (qRed(pixel) > 180 && qGreen(pixel) > 70 && qGreen(pixel) < 200 && qBlue(pixel) < 110)
                    found |= QRect(x, y, 1, 1);
            }
        return found;
    }

    // A right click on `logo`; true once the shell's menu is drawn below it.
    bool openContextMenu(QPoint logo)
    {
        // Below the top bar, right of the notices the shell shows in its middle.
        const QImage before = tacta::test::screenshot(desktop.x());
        const QRect below = QRect(logo.x() - 150, 30, 300, 300) & before.rect();
        if (!desktop.x().xdotool({"mousemove", QString::number(logo.x()), QString::number(logo.y()), "click", "3"}))
            return false;
        // Drawn in full: the menu's last row is in place (it slides in).
        QRect menu;
        return eventually([&] {
            const QRect now = tacta::test::changedArea(before, tacta::test::screenshot(desktop.x()), below);
            const bool still = !now.isEmpty() && now == menu && now.width() >= 100 && now.height() >= 100;
            menu = now;
            return still;
        });
    }

    // Picks an entry of the open menu with the keys a user would press.
    bool press(const QStringList& keys) const
    {
        return desktop.x().xdotool(QStringList{"key", "--delay", "200"} + keys);
    }

    int soundCheck()
    {
        QDBusMessage message = QDBusMessage::createMethodCall(itemService(), "/MenuBar", "com.canonical.dbusmenu",
                                                              "GetProperty");
        message << int(kSoundItem) << QStringLiteral("toggle-state");
        const QDBusMessage reply = host.call(message, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return -1;
        return reply.arguments().value(0).value<QDBusVariant>().variant().toInt();
    }

    QString itemService() const { return tacta::test::itemServiceOf(host, app->pid()); }

    // Tacta's menu window while it is on the screen.
    QString menuWindow() const { return tacta::test::menuWindowOf(desktop.x(), app->pid()); }
    QDBusConnection host = desktop.bus().connect("host");
};

TEST_F(TrayOnGnomeShell, TheIconIsThereAfterEveryStart)
{
    for (int start = 1; start <= 20; ++start) {
        SCOPED_TRACE(start);
        launch();
        ASSERT_TRUE(eventually([&] { return listed(); })) << "start " << start << ": the extension never listed the icon";
        // Some seconds after the start, the extension has read the item and kept it.
        QTest::qWait(kSettleMs);
        EXPECT_TRUE(listed()) << "start " << start << ": the extension dropped the icon";
        app->readLog();
        EXPECT_FALSE(app->output().contains("dropped the icon")) << app->output().toStdString();
        EXPECT_TRUE(app->quit()) << app->output().toStdString();
        ASSERT_TRUE(eventually([&] { return tacta::test::registeredItems(desktop.bus()).isEmpty(); }));
        if (HasFailure())
            break;
    }
    EXPECT_FALSE(desktop.gnomeShell().log().contains("While initalizing proxy"))
        << desktop.gnomeShell().log().toStdString();
}

TEST_F(TrayOnGnomeShell, TheIconIsDrawnInTheTopBar)
{
    // Once the shell has settled, the top bar holds still.
    QImage before;
    ASSERT_TRUE(eventually([&] {
        before = tacta::test::screenshot(desktop.x());
        QTest::qWait(1000);
        return drawnSince(before).isEmpty();
    }));
    launch();
    ASSERT_TRUE(eventually([&] { return listed(); })) << "the extension never listed the icon";
    QRect icon;
    ASSERT_TRUE(eventually([&] { return !(icon = drawnSince(before)).isEmpty(); })) << "the top bar never drew the icon";
    EXPECT_GE(icon.width(), 8) << "an icon, not a sliver";
    EXPECT_GE(icon.height(), 8);
}

TEST_F(TrayOnGnomeShell, TheIconComesBackWhenTheExtensionRestarts)
{
    launch();
    ASSERT_TRUE(eventually([&] { return listed(); })) << "the extension never listed the icon";
    ASSERT_TRUE(desktop.gnomeShell().setExtensionEnabled(false));
    ASSERT_TRUE(eventually([&] { return !tacta::test::nameOnBus(desktop.bus(), "probe", "org.kde.StatusNotifierWatcher"); }));
    ASSERT_TRUE(desktop.gnomeShell().setExtensionEnabled(true));
    QElapsedTimer back;
    back.start();
    ASSERT_TRUE(eventually([&] { return listed(); })) << "the icon did not come back";
    std::cout << "[ figure ] the icon was back " << back.elapsed() << " ms after the extension\n";
    EXPECT_TRUE(app->isRunning());
}

TEST_F(TrayOnGnomeShell, TheContextMenuTurnsSoundOffAndQuits)
{
    launch();
    ASSERT_TRUE(eventually([&] { return listed(); })) << "the extension never listed the icon";
    QRect logo;
    ASSERT_TRUE(eventually([&] { return !(logo = drawnLogo()).isEmpty(); })) << "the top bar never drew the logo";
    ASSERT_EQ(soundCheck(), 1);

    // Its entries: "Open Tacta…", "Sound on", "Settings…", "Quit".
    ASSERT_TRUE(openContextMenu(logo.center())) << "the right click opened no menu";
    ASSERT_TRUE(press({"Down", "Down", "Return"}));
    EXPECT_TRUE(eventually([&] { return soundCheck() == 0; })) << "the check stayed ticked";
    EXPECT_TRUE(eventually([&] { return drawnLogo().isEmpty(); })) << "the icon was not dimmed";

    ASSERT_TRUE(openContextMenu(logo.center())) << "the right click opened no menu";
    ASSERT_TRUE(press({"Down", "Down", "Down", "Down", "Return"}));
    ASSERT_TRUE(app->waitForExit(60000ms)) << "Quit left the program running";
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << app->output().toStdString();
}

TEST_F(TrayOnGnomeShell, OpenFromTheMenuJustAfterTheShellStartedTakesTheKeyboard)
{
    // The shell has just started: its overview is still showing.
    launch();
    ASSERT_TRUE(eventually([&] { return listed(); })) << "the extension never listed the icon";
    QRect logo;
    ASSERT_TRUE(eventually([&] { return !(logo = drawnLogo()).isEmpty(); })) << "the top bar never drew the logo";
    ASSERT_TRUE(openContextMenu(logo.center())) << "the right click opened no menu";
    ASSERT_TRUE(press({"Down", "Return"}));
    QString window;
    ASSERT_TRUE(eventually([&] { return !(window = menuWindow()).isEmpty(); })) << "\"Open Tacta…\" opened no window";
    const auto focused = [&] {
        const QString active = desktop.x().query("xprop", {"-root", "_NET_ACTIVE_WINDOW"});
        return active.section("# ", 1).trimmed().toULongLong(nullptr, 16) == window.toULongLong();
    };
    EXPECT_TRUE(eventually(focused)) << "the window never became the active one: "
                                     << desktop.x().query("xprop", {"-root", "_NET_ACTIVE_WINDOW"}).toStdString();
    ASSERT_TRUE(desktop.x().xdotool({"key", "Escape"}));
    EXPECT_TRUE(eventually([&] { return menuWindow().isEmpty(); })) << "Escape left the window open";
}

}  // namespace
