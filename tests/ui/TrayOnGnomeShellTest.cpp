// The real executable in GNOME Shell's top bar, where the AppIndicator
// extension hosts status-notifier items, on a private X server and session
// bus. The icon must be there after every start, stay there and be drawn,
// and come back when the extension restarts.
#include "model/StoredJson.h"
#include "support/desktop/GnomeShellTray.h"
#include "support/x11/HostSession.h"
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

    // The right part of the top bar, where the extension puts the items (the clock is in the middle).
    static QRect trayArea() { return QRect(768, 0, 512, 24); }

    // Where the top bar now shows something it did not show in `before`.
    QRect drawnSince(const QImage& before) const
    {
        return tacta::test::changedArea(before, tacta::test::screenshot(desktop.x()), trayArea());
    }

    tacta::test::PrivateDesktop desktop{{.tray = tacta::test::PrivateDesktop::Tray::GnomeShell}};
    tacta::test::TempDir data;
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

}  // namespace
