// A tray watcher on a bus that lets others in: another user's watcher cannot
// read the icon, so Tacta shows itself as it does with no tray at all.
#include "ui/menu/TrayController.h"

#include "app/AppState.h"
#include "dbus/StatusNotifierItem.h"

#include "support/BusProgram.h"
#include "support/PrivateSessionBus.h"

#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tacta::TrayController;
using tacta::test::BusProgram;

// A tray watcher that takes every item.
QString watcherScript()
{
    return tacta::test::nameOwnerScript("org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher",
                                        "org.kde.StatusNotifierWatcher",
                                        R"(<method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>)");
}

// Opens nothing on screen and counts only the requests to show the menu as a window, which is how
// the controller's fallback becomes visible to the test.
class CountingPopup : public tacta::MenuPopup {
public:
    void toggleAt(QPoint, const QString&) override {}
    void openAtIcon(const QString&) override {}
    void showAsWindow(Focus) override { ++windows; }
    void closeWindow() override {}
    int windows = 0;
};

TEST(TrayWatcherOwner, AnotherUsersWatcherIsNoTrayForUs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running another user's program needs root";
    // Both rows use the same script and the same kind of bus. Only the user differs, so the second
    // row shows that the first one's NoTray comes from who owns the watcher.
    const struct {
        const char* name;
        BusProgram::User user;
        TrayController::Mode mode;
    } cases[] = {
        {"another user's watcher", BusProgram::User::Another, TrayController::Mode::NoTray},
        {"this user's watcher", BusProgram::User::This, TrayController::Mode::StatusNotifier},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tacta::test::PrivateSessionBus bus(tacta::test::PrivateSessionBus::Admits::AnyUser);
        ASSERT_TRUE(bus.isRunning());
        BusProgram watcher(bus, watcherScript(), c.user);
        // The watcher must own its name before the tray starts, or this user's row could find no
        // watcher either.
        ASSERT_TRUE(watcher.said("OWNED")) << watcher.everything().toStdString();

        tacta::AppState state;
        CountingPopup popup;
        TrayController::Hooks hooks;
        TrayController tray(state, bus.connect("app"), popup, hooks);
        tray.start();
        // The answer comes through the event loop, which qWaitFor keeps running until the mode
        // leaves Starting.
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray.mode() != TrayController::Mode::Starting; }, 60000));
        EXPECT_EQ(tray.mode(), c.mode);
        const bool noTray = c.mode == TrayController::Mode::NoTray;
        EXPECT_EQ(popup.windows, noTray ? 1 : 0) << "the menu opens as a window when there is no tray";
        // A problem is reported exactly when there is no tray: its text is empty in the second row
        // only.
        EXPECT_EQ(tray.problem().isEmpty(), !noTray) << tray.problem().toStdString();
        EXPECT_EQ(tray.statusNotifierItem()->isRegistered(), !noTray);
    }
}

}  // namespace
