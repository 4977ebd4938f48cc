// A session bus that lets others in: every object Tacta exports refuses the
// calls of other users, so nobody else can quit it or turn its sound off.
#include "dbus/SessionBusInstance.h"
#include "dbus/StatusNotifierItem.h"

#include "support/PrivateSessionBus.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tacta::test::PrivateSessionBus;

struct Stranger {
    const char* name;
    PrivateSessionBus::Admits bus;
    QStringList runAs;  // put before the caller's command
};

void PrintTo(const Stranger& stranger, std::ostream* out)
{
    *out << stranger.name;
}

class StrangerCallers : public ::testing::TestWithParam<Stranger> {
protected:
    // One call by the stranger (gdbus, as any program on the bus could make
    // it): the error it got, or empty when it was served.
    QString strangerCalls(const QString& service, const QString& path, const QString& method, const QStringList& args)
    {
        QStringList command = GetParam().runAs;
        command << "gdbus" << "call" << "--address" << bus.address() << "--dest" << service << "--object-path" << path
                << "--method" << method << "--" << args;
        QProcess caller;
        caller.start(command.takeFirst(), command);
        // The called objects answer on this thread: wait with the event loop running.
        if (!caller.waitForStarted(10000)
            || !QTest::qWaitFor([&] { return caller.state() == QProcess::NotRunning; }, 60000))
            return QStringLiteral("the caller did not run");
        // A request let in would run on the next turn.
        QCoreApplication::processEvents();
        if (caller.exitStatus() == QProcess::NormalExit && caller.exitCode() == 0)
            return {};
        return QString::fromUtf8(caller.readAllStandardError()).trimmed();
    }

    PrivateSessionBus bus{GetParam().bus};
};

TEST_P(StrangerCallers, EveryExportedObjectRefusesThem)
{
    if (!GetParam().runAs.isEmpty() && ::geteuid() != 0)
        GTEST_SKIP() << "running a caller as another user needs root";
    ASSERT_TRUE(bus.isRunning());
    QDBusConnection app = bus.connect("app");
    ASSERT_TRUE(app.isConnected()) << app.lastError().message().toStdString();

    tacta::StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    item.menu().setItems({{1, "Open Tacta…"}, {2, "Sound on", false, true, true}, {5, "Quit"}});
    ASSERT_TRUE(item.start());
    tacta::SessionBusInstance instance(app, "org.tacta.Tacta");
    ASSERT_EQ(instance.claim(), tacta::InstanceChannel::Claim::Owned);

    QSignalSpy triggered(&item.menu(), &tacta::DBusMenuExporter::triggered);
    QSignalSpy activated(&item, &tacta::StatusNotifierItem::activated);
    QSignalSpy secondary(&item, &tacta::StatusNotifierItem::secondaryActivated);
    QSignalSpy token(&item, &tacta::StatusNotifierItem::activationTokenProvided);
    QSignalSpy requests(&instance, &tacta::InstanceChannel::requestReceived);

    const QString tray = item.serviceName();
    const struct {
        QString service;
        QString path;
        QString method;
        QStringList args;
    } calls[] = {
        {tray, "/MenuBar", "com.canonical.dbusmenu.Event", {"5", "clicked", "<0>", "0"}},
        {tray, "/MenuBar", "com.canonical.dbusmenu.EventGroup", {"[(2, 'clicked', <0>, uint32 0)]"}},
        {tray, "/MenuBar", "com.canonical.dbusmenu.GetLayout", {"0", "-1", "@as []"}},
        {tray, "/MenuBar", "com.canonical.dbusmenu.GetGroupProperties", {"@ai []", "@as []"}},
        {tray, "/MenuBar", "com.canonical.dbusmenu.GetProperty", {"2", "toggle-state"}},
        {tray, "/MenuBar", "com.canonical.dbusmenu.AboutToShow", {"0"}},
        {tray, "/MenuBar", "com.canonical.dbusmenu.AboutToShowGroup", {"[0]"}},
        {tray, "/StatusNotifierItem", "org.kde.StatusNotifierItem.Activate", {"10", "10"}},
        {tray, "/StatusNotifierItem", "org.kde.StatusNotifierItem.SecondaryActivate", {"10", "10"}},
        {tray, "/StatusNotifierItem", "org.kde.StatusNotifierItem.ContextMenu", {"10", "10"}},
        {tray, "/StatusNotifierItem", "org.kde.StatusNotifierItem.Scroll", {"1", "vertical"}},
        {tray, "/StatusNotifierItem", "org.kde.StatusNotifierItem.ProvideXdgActivationToken", {"token"}},
        {"org.tacta.Tacta", "/org/tacta/Tacta", "org.tacta.Tacta.ToggleSound", {}},
    };
    for (const auto& call : calls) {
        const QString error = strangerCalls(call.service, call.path, call.method, call.args);
        EXPECT_TRUE(error.contains("org.freedesktop.DBus.Error.AccessDenied"))
            << call.method.toStdString() << ": " << (error.isEmpty() ? "served" : error.toStdString());
    }
    EXPECT_EQ(triggered.count(), 0) << "a menu entry ran";
    EXPECT_EQ(activated.count(), 0);
    EXPECT_EQ(secondary.count(), 0) << "the sound was toggled";
    EXPECT_EQ(token.count(), 0);
    EXPECT_EQ(requests.count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    OnAnOpenBus, StrangerCallers,
    ::testing::Values(Stranger{"anonymous", PrivateSessionBus::Admits::Anonymous, {}},
                      Stranger{"another_user", PrivateSessionBus::Admits::AnyUser,
                               {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}}),
    [](const ::testing::TestParamInfo<Stranger>& info) { return std::string(info.param.name); });

}  // namespace
