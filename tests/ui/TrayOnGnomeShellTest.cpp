// The real executable in GNOME Shell's top bar, where the AppIndicator
// extension hosts status-notifier items, on a private X server and session
// bus. The icon must be there after every start, stay there and be drawn
// (in the bar's own colour, at its icons' size, visible with sound off too),
// and come back when the extension restarts; the shell's context menu, drawn
// from the exported dbusmenu, turns sound off and quits.
//
// With TACTA_TRAY_SHOTS set to a folder, pictures of the top bar with sound
// on and off are left there.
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
#include <QDir>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <utility>

using tacta::test::eventually;
using namespace std::chrono_literals;

namespace {

enum ShellMenuItem { kShellSoundItem = 2 };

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

    // Whether the shell has drawn the top bar: its system menu's icons are
    // light on it. A shell just started on a busy machine leaves the screen
    // black for a while, which also holds still.
    bool barDrawn(const QImage& shot) const { return brightnessIn(trayArea(), shot).first >= 200; }

    // The top bar once the shell has drawn it; `settled`: once it also holds still.
    QImage drawnBar(bool settled) const
    {
        QImage before;
        eventually([&] {
            before = tacta::test::screenshot(desktop.x());
            if (!barDrawn(before))
                return false;
            if (!settled)
                return true;
            QTest::qWait(1000);
            return drawnSince(before).isEmpty();
        });
        return before;
    }

    // Starts Tacta and waits until the top bar has drawn its icon and holds
    // still: where the icon is, or an empty rectangle. `settled`: first wait
    // until the shell, just started, holds the bar still. The count, when
    // drawn, is to the icon's right: the icon is the square at the left.
    QRect launchAndFindIcon(bool settled = true)
    {
        const QImage before = drawnBar(settled);
        launch();
        if (!eventually([&] { return listed(); }))
            return {};
        QRect icon;
        QRect last;
        eventually([&] {
            icon = drawnSince(before);
            const bool still = !icon.isEmpty() && icon == last;
            last = icon;
            QTest::qWait(300);
            return still;
        });
        return icon.isEmpty() ? icon : QRect(icon.topLeft(), QSize(icon.height(), icon.height()));
    }

    // The brightness (0 to 255) of the brightest and the darkest pixel in `area`.
    std::pair<int, int> brightnessIn(const QRect& area) const
    {
        return brightnessIn(area, tacta::test::screenshot(desktop.x()));
    }
    static std::pair<int, int> brightnessIn(const QRect& area, const QImage& shot)
    {
        int brightest = 0;
        int darkest = 255;
        const QRect inside = area & shot.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const int gray = qGray(shot.pixel(x, y));
                brightest = std::max(brightest, gray);
                darkest = std::min(darkest, gray);
            }
        return {brightest, darkest};
    }

    // Leaves a picture of the top bar's right part for the eye when
    // TACTA_TRAY_SHOTS names a folder.
    void keepShot(const QString& what) const
    {
        const QString folder = qEnvironmentVariable("TACTA_TRAY_SHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        tacta::test::screenshot(desktop.x()).copy(trayArea()).save(QStringLiteral("%1/gnome-%2.png").arg(folder, what));
    }

    // Pixels of the full-colour logo's orange key mark in `area`.
    int orangeIn(const QRect& area) const
    {
        const QImage shot = tacta::test::screenshot(desktop.x());
        const QRect inside = area & shot.rect();
        int found = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                if (qRed(pixel) > 180 && qGreen(pixel) > 70 && qGreen(pixel) < 200 && qBlue(pixel) < 110)
                    ++found;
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
        message << int(kShellSoundItem) << QStringLiteral("toggle-state");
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
    const QRect icon = launchAndFindIcon();
    ASSERT_FALSE(icon.isEmpty()) << "the top bar never drew the icon";
    EXPECT_GE(icon.width(), 8) << "an icon, not a sliver";
    EXPECT_GE(icon.height(), 8);
}

TEST_F(TrayOnGnomeShell, TheIconIsPaintedInTheBarsOwnColourAtItsSizeAndStaysVisibleWhenOff)
{
    const QRect icon = launchAndFindIcon();
    ASSERT_FALSE(icon.isEmpty()) << "the top bar never drew the icon";
    // The bar's icons are 16 px: a one-colour icon fills that box in the
    // bar's own light colour, not the full-colour logo (dark on the dark bar).
    EXPECT_GE(icon.height(), 15) << icon.width() << "x" << icon.height();
    EXPECT_LE(icon.height(), 18) << icon.width() << "x" << icon.height();
    EXPECT_EQ(orangeIn(icon), 0) << "the full-colour logo, not the bar's colour";
    const auto [onBright, bar] = brightnessIn(icon);
    EXPECT_GE(onBright, 200) << "the icon is not drawn light on the dark bar";
    keepShot("sound-on");

    ASSERT_EQ(app->runCommand({"--toggle-sound"}, 60s), 0);
    ASSERT_TRUE(eventually([&] { return soundCheck() == 0; }));
    // Dimmed, and still clearly there.
    std::pair<int, int> off;
    EXPECT_TRUE(eventually([&] { return (off = brightnessIn(icon)).first < onBright - 40; }))
        << "not dimmed: " << off.first << " against " << onBright;
    EXPECT_GE(off.first - bar, 50) << "sound off leaves the icon faint: " << off.first << " on a bar of " << bar;
    keepShot("sound-off");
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
    const QRect logo = launchAndFindIcon();
    ASSERT_FALSE(logo.isEmpty()) << "the top bar never drew the icon";
    ASSERT_EQ(soundCheck(), 1);
    const int onBright = brightnessIn(logo).first;

    // Its entries: "Open Tacta…", "Sound on", "Settings…", "Quit".
    ASSERT_TRUE(openContextMenu(logo.center())) << "the right click opened no menu";
    ASSERT_TRUE(press({"Down", "Down", "Return"}));
    EXPECT_TRUE(eventually([&] { return soundCheck() == 0; })) << "the check stayed ticked";
    EXPECT_TRUE(eventually([&] { return brightnessIn(logo).first < onBright - 40; })) << "the icon was not dimmed";

    ASSERT_TRUE(openContextMenu(logo.center())) << "the right click opened no menu";
    ASSERT_TRUE(press({"Down", "Down", "Down", "Down", "Return"}));
    ASSERT_TRUE(app->waitForExit(60000ms)) << "Quit left the program running";
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << app->output().toStdString();
}

TEST_F(TrayOnGnomeShell, OpenFromTheMenuJustAfterTheShellStartedTakesTheKeyboard)
{
    // The shell has just started: its overview is still showing.
    const QRect logo = launchAndFindIcon(false);
    ASSERT_FALSE(logo.isEmpty()) << "the top bar never drew the icon";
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
