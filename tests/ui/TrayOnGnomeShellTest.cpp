// The real executable in GNOME Shell's top bar, where the AppIndicator
// extension hosts status-notifier items, on a private X server and session
// bus. The icon must be there after every start and stay there, come back
// when the extension restarts, and its menu must work.
#include "model/StoredJson.h"
#include "support/desktop/GnomeShellTray.h"
#include "support/desktop/HostSession.h"
#include "support/desktop/PrivateDesktop.h"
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

class TrayOnGnomeShell : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("settings.json"),
            tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}, {"keyUpSounds", false}})));
    }

    void launch()
    {
        app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        app->keepLeakChecks();
        ASSERT_TRUE(app->launch());
    }

    bool listed() const { return tacta::test::listsItemOf(desktop.bus(), app->pid()); }

    // The item's well-known name, for the test's own calls.
    QString itemService() const
    {
        const QString prefix = QStringLiteral("org.kde.StatusNotifierItem-%1-").arg(app->pid());
        for (const QString& name : host.interface()->registeredServiceNames().value())
            if (name.startsWith(prefix))
                return name;
        return {};
    }

    int soundCheck()
    {
        QDBusMessage message = QDBusMessage::createMethodCall(itemService(), "/MenuBar", "com.canonical.dbusmenu",
                                                              "GetProperty");
        message.setArguments({int(kSoundItem), "toggle-state"});
        const QDBusMessage reply = host.call(message, QDBus::Block, 10000);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return -1;
        return reply.arguments().value(0).value<QDBusVariant>().variant().toInt();
    }

    // The right part of the top bar, where the extension puts the items (the clock is in the middle).
    static QRect trayArea() { return QRect(768, 0, 512, 24); }

    // Where the top bar now shows something it did not show in `before`.
    QRect drawnSince(const QImage& before) const
    {
        return tacta::test::changedArea(before, tacta::test::screenshot(desktop.x()), trayArea());
    }

    // What the shell draws under the top bar now and did not in `before` (its menus).
    QRect drawnBelowBar(const QImage& before) const
    {
        return tacta::test::changedArea(before, tacta::test::screenshot(desktop.x()), QRect(640, 30, 640, 300));
    }

    // A click on the icon; true once its menu is on the screen and has stopped moving (it fades in).
    bool openMenu(QRect icon, const QImage& before)
    {
        if (!desktop.x().xdotool({"mousemove", QString::number(icon.center().x()), QString::number(icon.center().y()),
                                  "click", "1"}))
            return false;
        QRect last;
        return eventually([&] {
            const QRect now = drawnBelowBar(before);
            const bool still = !now.isEmpty() && now == last;
            last = now;
            return still;
        });
    }

    tacta::test::PrivateDesktop desktop{{.tray = tacta::test::PrivateDesktop::Tray::GnomeShell}};
    tacta::test::TempDir data;
    QDBusConnection host = desktop.bus().connect("host");
    std::unique_ptr<tacta::test::TactaProcess> app;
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

TEST_F(TrayOnGnomeShell, TheIconIsDrawnAndItsMenuTurnsSoundOffAndQuits)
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

    // A click shows the item's menu: "Open Tacta…", "Sound on", "Settings…", "Quit".
    ASSERT_EQ(soundCheck(), 1);
    ASSERT_TRUE(openMenu(icon, before)) << "the click showed no menu";
    ASSERT_TRUE(desktop.x().xdotool({"key", "Down", "Down", "Return"}));
    ASSERT_TRUE(eventually([&] { return soundCheck() == 0; })) << "the check stayed ticked";

    // "Quit", the last entry: the program ends, and ends well.
    ASSERT_TRUE(eventually([&] { return drawnBelowBar(before).isEmpty(); })) << "the menu stayed open";
    ASSERT_TRUE(openMenu(icon, before)) << "the click showed no menu";
    ASSERT_TRUE(desktop.x().xdotool({"key", "Down", "Down", "Down", "Down", "Return"}));
    ASSERT_TRUE(app->waitForExit(60000ms)) << "Quit left the program running";
    EXPECT_EQ(app->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app->exitCode(), 0) << app->output().toStdString();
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

}  // namespace
