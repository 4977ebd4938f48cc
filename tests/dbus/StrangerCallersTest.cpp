// A session bus that lets others in: every object Tacta exports refuses the
// calls of other users, so nobody else can quit it or turn its sound off.
#include "dbus/SessionBusInstance.h"
#include "dbus/StatusNotifierItem.h"

#include "support/BusProgram.h"
#include "support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tacta::test::PrivateSessionBus;

// The D-Bus signals a host hears, as they arrive on its connection.
class StrangerSignalRecorder : public QObject {
    Q_OBJECT
public:
    QList<QDBusMessage> received;

public Q_SLOTS:
    void record(const QDBusMessage& message) { received << message; }
};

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
    item.setLabel("1,204", "0,000");
    item.setToolTip("Tacta, sound on", "1,204 keys today");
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
        {tray, "/StatusNotifierItem", "org.kde.StatusNotifierItem.XAyatanaSecondaryActivate", {"uint32 0"}},
        // The properties tell the state and today's count.
        {tray, "/StatusNotifierItem", "org.freedesktop.DBus.Properties.Get",
         {"org.kde.StatusNotifierItem", "XAyatanaLabel"}},
        {tray, "/StatusNotifierItem", "org.freedesktop.DBus.Properties.Get",
         {"org.kde.StatusNotifierItem", "ToolTip"}},
        {tray, "/StatusNotifierItem", "org.freedesktop.DBus.Properties.GetAll", {"org.kde.StatusNotifierItem"}},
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

// A program of another user, started by the test, its output read by the test.
using StrangerProgram = tacta::test::BusProgram;

class OnABusWithAnotherUser : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "running another user's program needs root";
        ASSERT_TRUE(bus.isRunning());
    }
    PrivateSessionBus bus{PrivateSessionBus::Admits::AnyUser};
};

TEST_F(OnABusWithAnotherUser, ItsProgramInOurNameGetsNoHandOver)
{
    // The stranger takes the name first and records every call it gets.
    StrangerProgram stranger(
        bus, tacta::test::nameOwnerScript(
                 "org.tacta.Tacta", "/org/tacta/Tacta", "org.tacta.Tacta",
                 R"(<method name="Activate"><arg type="a{sv}" direction="in"/></method><method name="ToggleSound"/>)"));
    ASSERT_TRUE(stranger.said("OWNED")) << stranger.everything().toStdString();

    QDBusConnection app = bus.connect("app");
    tacta::SessionBusInstance instance(app, "org.tacta.Tacta");
    EXPECT_EQ(instance.claim(), tacta::InstanceChannel::Claim::HeldByStranger);
    // Asked anyway, the request goes to no one: only a holder of this user's is called.
    instance.setOutgoingHints({"token-of-this-start", {}});
    EXPECT_FALSE(instance.send(tacta::InstanceRequest::Activate, std::chrono::seconds(20)));
    EXPECT_FALSE(stranger.everything().contains("CALLED Activate"))
        << stranger.everything().toStdString();
}

TEST_F(OnABusWithAnotherUser, TheCountsChangesReachOnlyOurHosts)
{
    QDBusConnection app = bus.connect("app");
    tacta::StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    item.setLabel("1,204", "0,000");
    ASSERT_TRUE(item.start());

    // The stranger listens to everything the item sends.
    StrangerProgram stranger(bus, QStringLiteral(R"(
from gi.repository import Gio, GLib
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.signal_subscribe('%1', None, None, None, None, 0, lambda c, s, p, i, n, args: print('HEARD', n, args, flush=True))
bus.call_sync('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus', 'GetId', None, None, 0, -1, None)
print('LISTENING', flush=True)
GLib.MainLoop().run()
)").arg(item.serviceName()));
    ASSERT_TRUE(stranger.said("LISTENING")) << stranger.everything().toStdString();

    // A host of ours reads the item and so hears its changes.
    QDBusConnection host = bus.connect("host");
    StrangerSignalRecorder hostHeard;
    ASSERT_TRUE(host.connect(item.serviceName(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "XAyatanaNewLabel",
                             &hostHeard, SLOT(record(QDBusMessage))));
    QDBusMessage read = QDBusMessage::createMethodCall(item.serviceName(), "/StatusNotifierItem",
                                                       "org.freedesktop.DBus.Properties", "GetAll");
    read << "org.kde.StatusNotifierItem";
    const QDBusMessage all = host.call(read, QDBus::BlockWithGui);
    ASSERT_EQ(all.type(), QDBusMessage::ReplyMessage) << all.errorMessage().toStdString();

    item.setLabel("4,321", "0,000");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !hostHeard.received.isEmpty(); }, 60000)) << "our host never heard it";
    EXPECT_EQ(hostHeard.received.at(0).arguments().value(0).toString(), "4,321");
    // A signal for everyone after it: once the stranger has that one, it has had all before it.
    ASSERT_TRUE(app.send(QDBusMessage::createSignal("/StatusNotifierItem", "org.kde.StatusNotifierItem", "NewTitle")));
    ASSERT_TRUE(stranger.said("HEARD NewTitle")) << stranger.everything().toStdString();
    EXPECT_FALSE(stranger.everything().contains("4,321")) << stranger.everything().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    OnAnOpenBus, StrangerCallers,
    ::testing::Values(Stranger{"anonymous", PrivateSessionBus::Admits::Anonymous, {}},
                      Stranger{"another_user", PrivateSessionBus::Admits::AnyUser,
                               {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"}}),
    [](const ::testing::TestParamInfo<Stranger>& info) { return std::string(info.param.name); });

}  // namespace

#include "StrangerCallersTest.moc"
