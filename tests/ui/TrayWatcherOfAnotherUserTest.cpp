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
const char* const kWatcher = R"(
from gi.repository import Gio, GLib
xml = '<node><interface name="org.kde.StatusNotifierWatcher">'\
      '<method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method></interface></node>'
def call(conn, sender, path, iface, method, params, inv):
    print('CALLED', method, flush=True)
    inv.return_value(None)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object('/StatusNotifierWatcher', Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0], call, None, None)
Gio.bus_own_name_on_connection(bus, 'org.kde.StatusNotifierWatcher', 0, lambda *a: print('OWNED', flush=True), None)
GLib.MainLoop().run()
)";

class CountingPopup : public tacta::MenuPopup {
public:
    void toggleAt(QPoint, const QString&) override {}
    void openAtIcon(const QString&) override {}
    void showAsWindow() override { ++windows; }
    void closeWindow() override {}
    int windows = 0;
};

TEST(TrayWatcherOwner, AnotherUsersWatcherIsNoTrayForUs)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running another user's program needs root";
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
        BusProgram watcher(bus, kWatcher, c.user);
        ASSERT_TRUE(watcher.said("OWNED")) << watcher.everything().toStdString();

        tacta::AppState state;
        CountingPopup popup;
        TrayController::Hooks hooks;
        TrayController tray(state, bus.connect("app"), popup, hooks);
        tray.start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tray.mode() != TrayController::Mode::Starting; }, 60000));
        EXPECT_EQ(tray.mode(), c.mode);
        const bool noTray = c.mode == TrayController::Mode::NoTray;
        EXPECT_EQ(popup.windows, noTray ? 1 : 0) << "the menu opens as a window when there is no tray";
        EXPECT_EQ(tray.problem().isEmpty(), !noTray) << tray.problem().toStdString();
        EXPECT_EQ(tray.statusNotifierItem()->isRegistered(), !noTray);
    }
}

}  // namespace
