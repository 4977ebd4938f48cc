// The real executable on a session bus where another user's program owns the
// tray watcher's name, on a private X server: nothing of Tacta's is ever
// registered with that watcher. With an XEmbed tray (trayer) the icon goes
// there; with none, the menu opens as a window that says why.
#include "model/StoredJson.h"
#include "support/BusProgram.h"
#include "support/desktop/PrivateDesktop.h"
#include "support/desktop/TactaProcess.h"
#include "support/desktop/TrayItems.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/x11/Screenshot.h"
#include "support/XvfbServer.h"

#include <QJsonObject>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

using tacta::test::eventually;
using Tray = tacta::test::PrivateDesktop::Tray;

namespace {

// A watcher as the hosts run it: it takes items and says a host is there,
// which is what Qt's own tray icon asks before it registers an item.
const QString kWatcherScript = QStringLiteral(R"(
from gi.repository import Gio, GLib
xml = '''<node><interface name="org.kde.StatusNotifierWatcher">
<method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method>
<method name="RegisterStatusNotifierHost"><arg type="s" direction="in"/></method>
<property name="RegisteredStatusNotifierItems" type="as" access="read"/>
<property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
<property name="ProtocolVersion" type="i" access="read"/>
</interface></node>'''
def call(conn, sender, path, iface, method, params, inv):
    print('CALLED', method, params, flush=True)
    inv.return_value(None)
def read(conn, sender, path, iface, name):
    return {'RegisteredStatusNotifierItems': GLib.Variant('as', []),
            'IsStatusNotifierHostRegistered': GLib.Variant('b', True),
            'ProtocolVersion': GLib.Variant('i', 0)}[name]
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object('/StatusNotifierWatcher', Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0], call, read, None)
Gio.bus_own_name_on_connection(bus, 'org.kde.StatusNotifierWatcher', 0, lambda *a: print('OWNED', flush=True), None)
GLib.MainLoop().run()
)");

// How long after Tacta settled the watcher is still watched for a registration.
constexpr int kQuietMs = 3000;

class TrayOfAnotherUser : public ::testing::TestWithParam<Tray> {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "running another user's program needs root";
        ASSERT_TRUE(desktop.start()) << desktop.error().toStdString();
        watcher = std::make_unique<tacta::test::BusProgram>(desktop.bus(), kWatcherScript);
        ASSERT_TRUE(watcher->said("OWNED")) << watcher->everything().toStdString();
        ASSERT_TRUE(tacta::writeFileAtomically(
            data.file("settings.json"),
            tacta::encodeStoredJSON(QJsonObject{{"hasCompletedOnboarding", true}, {"keyUpSounds", false}})));
        app = std::make_unique<tacta::test::TactaProcess>(desktop, data.path());
        app->keepLeakChecks();
        ASSERT_TRUE(app->launch());
    }

    // Tacta's menu window while it is on the screen.
    QString menuWindow() const { return tacta::test::menuWindowOf(desktop.x(), app->pid()); }

    // Whether the logo's orange key mark is drawn in the top strip, where trayer is.
    bool logoInTheTopStrip() const
    {
        const QImage shot = tacta::test::screenshot(desktop.x());
        int orange = 0;
        for (int y = 0; y < qMin(40, shot.height()); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb pixel = shot.pixel(x, y);
                if (qRed(pixel) > 200 && qGreen(pixel) > 100 && qGreen(pixel) < 180 && qBlue(pixel) < 100)
                    ++orange;
            }
        return orange >= 3;
    }

    tacta::test::PrivateDesktop desktop{{.tray = GetParam(), .othersOnTheBus = true}};
    std::unique_ptr<tacta::test::BusProgram> watcher;
    tacta::test::TempDir data;
    std::unique_ptr<tacta::test::TactaProcess> app;
};

TEST_P(TrayOfAnotherUser, NothingIsRegisteredThereAndTactaShowsItselfAsItCan)
{
    const QByteArray why = "(the StatusNotifierWatcher on the session bus is another user's)";
    if (GetParam() == Tray::XEmbed) {
        ASSERT_TRUE(app->waitForLog("Tray: XEmbed icon " + why)) << app->output().toStdString();
        EXPECT_TRUE(eventually([&] { return logoInTheTopStrip(); })) << "the XEmbed tray never drew the icon";
        EXPECT_TRUE(menuWindow().isEmpty()) << "a window beside the icon";
    } else {
        ASSERT_TRUE(app->waitForLog("No system tray " + why)) << app->output().toStdString();
        EXPECT_TRUE(eventually([&] { return !menuWindow().isEmpty(); })) << "the menu never opened as a window";
    }
    QTest::qWait(kQuietMs);
    EXPECT_FALSE(watcher->everything().contains("CALLED")) << watcher->everything().toStdString();
    EXPECT_TRUE(app->isRunning());
}

INSTANTIATE_TEST_SUITE_P(Trays, TrayOfAnotherUser, ::testing::Values(Tray::None, Tray::XEmbed),
                         [](const ::testing::TestParamInfo<Tray>& info) {
                             return std::string(info.param == Tray::XEmbed ? "XEmbedTray" : "NoTray");
                         });

}  // namespace
