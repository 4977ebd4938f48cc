// The desktop's services on a session bus that lets others in, owned by another
// user's program or by one of this user's: the global shortcut, the colour
// scheme and "reveal in the file manager" use only this user's, and otherwise
// behave as when the service is absent.
#include "dbus/FileManager.h"
#include "dbus/PortalShortcut.h"
#include "ui/design/ColorScheme.h"

#include "support/BusProgram.h"
#include "support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <unistd.h>

namespace {

using tacta::test::BusProgram;
using tacta::test::PrivateSessionBus;

// Serves the portal's global shortcuts and settings (dark preferred) and the
// file manager under the name put in for %1, and tells of every call.
const char* const kDesktopServices = R"(
from gi.repository import Gio, GLib
xml = '<node>'\
      '<interface name="org.freedesktop.portal.GlobalShortcuts"><property name="version" type="u" access="read"/>'\
      '<method name="CreateSession"><arg type="a{sv}" direction="in"/><arg type="o" direction="out"/></method></interface>'\
      '<interface name="org.freedesktop.portal.Settings"><method name="Read"><arg type="s" direction="in"/>'\
      '<arg type="s" direction="in"/><arg type="v" direction="out"/></method></interface>'\
      '<interface name="org.freedesktop.FileManager1"><method name="ShowItems"><arg type="as" direction="in"/>'\
      '<arg type="s" direction="in"/></method></interface>'\
      '<interface name="org.tacta.Test"><method name="Sync"/></interface></node>'
def call(conn, sender, path, iface, method, params, inv):
    print('CALLED', method, flush=True)
    if method == 'CreateSession':
        inv.return_value(GLib.Variant('(o)', ('/org/freedesktop/portal/desktop/request/x/y',)))
    elif method == 'Read':
        inv.return_value(GLib.Variant('(v)', (GLib.Variant('v', GLib.Variant('u', 1)),)))
    else:
        inv.return_value(None)
def get(conn, sender, path, iface, prop):
    print('CALLED Get', flush=True)
    return GLib.Variant('u', 1)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
node = Gio.DBusNodeInfo.new_for_xml(xml)
for path in ['/org/freedesktop/portal/desktop', '/org/freedesktop/FileManager1']:
    for iface in node.interfaces[:3]:
        bus.register_object(path, iface, call, get, None)
bus.register_object('/sync', node.interfaces[3], call, None, None)
Gio.bus_own_name_on_connection(bus, '%1', 0, lambda *a: print('OWNED', flush=True), None)
GLib.MainLoop().run()
)";

class DesktopServicesOwnedBy : public ::testing::TestWithParam<tacta::test::NameOwner> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "running another user's program needs root";
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(app.isConnected());
    }

    PrivateSessionBus bus{PrivateSessionBus::Admits::AnyUser};
    QDBusConnection app = bus.connect("app");
};

TEST_P(DesktopServicesOwnedBy, OnlyThisUsersAreUsed)
{
    struct Service {
        const char* what;
        const char* busName;
        const char* call;  // what the service hears when it is used
        // Uses the service as the program does; whether the program took what it offered.
        std::function<bool(QDBusConnection&)> use;
    };
    const bool used = GetParam().used;
    const Service services[] = {
        {"the global shortcut", "org.freedesktop.portal.Desktop", "CreateSession",
         [](QDBusConnection& app) {
             auto shortcut = tacta::makePortalShortcut(app, tacta::defaultToggleSoundBinding());
             return shortcut != nullptr;
         }},
        {"the colour scheme", "org.freedesktop.portal.Desktop", "Read",
         [used](QDBusConnection& app) {
             tacta::PortalColorScheme scheme(app);
             // Dark, when the service's answer is taken; waited for only then.
             const bool answered = QTest::qWaitFor([&] { return scheme.prefersDark().has_value(); }, used ? 60000 : 2000);
             return answered && scheme.prefersDark() == std::optional<bool>(true);
         }},
        {"reveal in the file manager", "org.freedesktop.FileManager1", "ShowItems",
         [used](QDBusConnection& app) {
             std::optional<QUrl> opened;
             tacta::showInFileManager(QStringLiteral("/home/user/.bashrc"), app,
                                      [&](const QUrl& folder) { opened = folder; });
             // The folder opens at once or after the call fails; a taken call opens nothing.
             return !QTest::qWaitFor([&] { return opened.has_value(); }, used ? 2000 : 60000);
         }},
    };
    for (const Service& service : services) {
        SCOPED_TRACE(service.what);
        BusProgram owner(bus, QString::fromLatin1(kDesktopServices).arg(QLatin1String(service.busName)), GetParam().user);
        ASSERT_TRUE(owner.said("OWNED")) << owner.everything().toStdString();

        EXPECT_EQ(service.use(app), used);
        // Waits until the service has had every call made before.
        const QDBusMessage sync = app.call(QDBusMessage::createMethodCall(service.busName, "/sync", "org.tacta.Test", "Sync"));
        ASSERT_EQ(sync.type(), QDBusMessage::ReplyMessage) << sync.errorMessage().toStdString();
        ASSERT_TRUE(owner.said("CALLED Sync"));
        const QString heard = owner.everything();
        EXPECT_EQ(heard.contains(QStringLiteral("CALLED ") + QLatin1String(service.call)), used) << heard.toStdString();
        if (!used) {
            EXPECT_EQ(heard.count(QStringLiteral("CALLED")), 1) << "another user's program heard of us: " << heard.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(OnAnOpenBus, DesktopServicesOwnedBy,
                         ::testing::ValuesIn(tacta::test::kNameOwners),
                         [](const ::testing::TestParamInfo<tacta::test::NameOwner>& info) { return std::string(info.param.name); });

}  // namespace
