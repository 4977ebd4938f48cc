// The desktop portal's file chooser is another process's window, shown over
// one of Tacta's: while it is in front, a muted application stays muted and
// keys count toward it, as in Tacta's own windows. Against the real portal
// with GTK's chooser and openbox setting the active window.
#include "app/AppState.h"
#include "app/MuteWatcher.h"
#include "app/StatsHostAdapter.h"
#include "adapters/pulse/AudioDevices.h"
#include "dbus/PortalFileChooser.h"
#include "platform/FrontmostApp.h"
#include "stats/StatsStore.h"
#include "support/DesktopPortal.h"
#include "support/OwnDataFolders.h"
#include "support/PrivateSessionBus.h"
#include "support/TempDir.h"
#include "support/XvfbServer.h"
#include "support/x11/Openbox.h"
#include "support/x11/XClient.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tacta {
namespace {

class ChooserInFront : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(x.isRunning());
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(openbox.start()) << openbox.error().toStdString();
        ASSERT_TRUE(portal.start()) << portal.error().toStdString();
        connection = std::make_unique<QDBusConnection>(bus.connect(QStringLiteral("app")));
        ASSERT_TRUE(connection->isConnected());
    }

    QString rootProperty(const char* name) const
    {
        return x.query(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)});
    }
    // The active window as openbox set it, 0 when none.
    xcb_window_t activeWindow() const
    {
        return rootProperty("_NET_ACTIVE_WINDOW").section(u'#', 1).trimmed().toUInt(nullptr, 16);
    }
    bool activate(xcb_window_t window) const
    {
        return x.xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(window)});
    }
    // The visible window titled `title`, 0 while there is none.
    xcb_window_t windowTitled(const QString& title) const
    {
        return x.query(QStringLiteral("xdotool"),
                       {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title})
            .section(u'\n', 0, 0)
            .toUInt();
    }

    test::TempDir config;
    test::TempDir statsFolder;
    test::XvfbServer x;
    test::PrivateSessionBus bus;
    // Made before the data folders below hide GTK's settings schemas from it.
    test::DesktopPortal portal{bus, x};
    const test::OwnDataFolders data;  // no installed desktop file renames the windows
    test::Openbox openbox{x, config.path()};
    std::unique_ptr<QDBusConnection> connection;
};

TEST_F(ChooserInFront, KeepsTheMutedApplicationAndCountsKeysTowardIt)
{
    test::XClient client(x.display());
    ASSERT_TRUE(client.ok());
    const xcb_window_t muted = client.window(QByteArray("xterm\0XTerm\0", 12));
    const xcb_window_t settings = client.window(QByteArray("tacta\0Tacta\0", 12), {}, uint32_t(getpid()));
    auto front = makeX11FrontmostApp(x.display(), QStringLiteral("org.tacta.Tacta"));
    ASSERT_TRUE(front);
    QSignalSpy activated(front.get(), &FrontmostApp::activated);
    AudioDevices devices;
    AppState state;
    state.setMuteInApps({QStringLiteral("XTerm")});
    MuteWatcher watcher(devices, front.get(), QStringLiteral("org.tacta.Tacta"));
    watcher.start(state);
    const std::unique_ptr<StatsHost> host = makeStatsHost(state);
    StatsStore stats(statsFolder.path());
    stats.start(host.get());

    // The muted application, then Settings opened from it.
    client.map(muted);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activate(muted) && state.frontAppBundleId() == QStringLiteral("XTerm"); },
                                30000));
    client.map(settings);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return activate(settings) && front->current() == QStringLiteral("org.tacta.Tacta"); }, 30000));
    ASSERT_EQ(state.silenceReason(), QStringLiteral("Muted in this app"));

    // Import… asks the portal for its chooser over the Settings window.
    PortalFileChooser chooser(*connection);
    QSignalSpy cancelled(&chooser, &PortalFileChooser::cancelled);
    QSignalSpy failed(&chooser, &PortalFileChooser::failed);
    FileRequest request;
    request.title = QStringLiteral("Import sounds");
    chooser.ask(request, QStringLiteral("x11:%1").arg(settings, 0, 16));
    xcb_window_t shown = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            shown = windowTitled(request.title);
            return !failed.isEmpty() || (shown != 0 && activate(shown) && activeWindow() == shown);
        },
        60000))
        << "the chooser never came to the front";
    ASSERT_TRUE(failed.isEmpty()) << failed.value(0).value(0).toString().toStdString();
    ASSERT_NE(x.query(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(shown), QStringLiteral("_NET_WM_PID")})
                  .section(u'=', 1)
                  .trimmed(),
              QString::number(getpid()))
        << "the chooser is meant to be another process's window";

    // Read once more with the chooser surely in front: the root's active
    // window written again with the same value is one more change to read.
    const qsizetype seen = activated.count();
    client.activate(shown);
    ASSERT_TRUE(QTest::qWaitFor([&] { return activated.count() > seen; }, 30000));
    EXPECT_EQ(front->current(), QStringLiteral("org.tacta.Tacta"));
    EXPECT_EQ(state.frontAppBundleId(), QStringLiteral("XTerm"));
    EXPECT_EQ(state.silenceReason(), QStringLiteral("Muted in this app"));

    // Keys typed in the chooser count toward the muted application.
    StatsDelta keys;
    keys.total = 12;
    keys.rows[0] = 12;
    stats.record(keys);
    const StatsData& counted = stats.data();
    ASSERT_EQ(counted.days.size(), 1);
    EXPECT_EQ(counted.days.first().apps, (QMap<QString, std::int64_t>{{QStringLiteral("XTerm"), 12}}));

    // Closed, it gives the front back to Settings: still muted.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !cancelled.isEmpty()
                   || (activate(shown) && x.xdotool({QStringLiteral("key"), QStringLiteral("Escape")})
                       && QTest::qWaitFor([&] { return !cancelled.isEmpty(); }, 3000));
        },
        60000));
    EXPECT_EQ(state.frontAppBundleId(), QStringLiteral("XTerm"));
}

}  // namespace
}  // namespace tacta
