// Names on a session bus that lets others in, owned by another user's program
// or by one of this user's: only this user's desktop portal chooses our files,
// only this user's tray watcher is given the icon, and only this user's GNOME
// Shell is asked to leave its overview.
#include "dbus/PortalFileChooser.h"
#include "dbus/ShellOverview.h"
#include "dbus/StatusNotifierItem.h"

#include "support/BusProgram.h"
#include "support/PrivateSessionBus.h"

#include <QDBusMessage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using tacta::test::BusProgram;
using tacta::test::PrivateSessionBus;

// A desktop portal that answers every file chooser call at once with the
// user's shell start-up file, and tells of each call.
QString portalScript()
{
    // Three arguments in and a request handle out, shared by OpenFile and SaveFile: arg() below
    // replaces both %1 marks with it.
    const char* const chooseMethod = R"(<arg type="s" direction="in"/><arg type="s" direction="in"/>)"
                                     R"(<arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>)";
    // The handle is built from the caller's bus name and its token: sender ":1.42" with token "t"
    // gives ".../request/1_42/t". The Response signal goes out on that path right behind the
    // reply, with code 0 for success, so a chooser that accepts this portal gets its answer
    // without any dialog. Sync skips this branch and serves purely as a marker for synced().
    return tacta::test::nameOwnerScript(
        "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", "org.freedesktop.portal.FileChooser",
        QStringLiteral(R"(<method name="OpenFile">%1</method><method name="SaveFile">%1</method><method name="Sync"/>)")
            .arg(QLatin1String(chooseMethod)),
        QStringLiteral(R"(
    if method != 'Sync':
        token = params.unpack()[2].get('handle_token', 'answer')
        handle = '/org/freedesktop/portal/desktop/request/%s/%s' % (sender[1:].replace('.', '_'), token)
        inv.return_value(GLib.Variant('(o)', (handle,)))
        conn.emit_signal(sender, handle, 'org.freedesktop.portal.Request', 'Response',
                         GLib.Variant('(ua{sv})', (0, {'uris': GLib.Variant('as', ['file:///home/user/.bashrc'])})))
        return)"));
}

// A tray watcher that takes every item and tells of each call.
QString watcherScript()
{
    // Sync does nothing for the watcher; it is there so that synced() has a call to wait for.
    return tacta::test::nameOwnerScript(
        "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher",
        R"(<method name="RegisterStatusNotifierItem"><arg type="s" direction="in"/></method><method name="Sync"/>)");
}

// GNOME Shell showing its overview, which leaves it when told to, and tells of
// every call.
const char* const kShell = R"(
from gi.repository import Gio, GLib
xml = '<node><interface name="org.gnome.Shell"><property name="OverviewActive" type="b" access="readwrite"/>'\
      '<method name="Sync"/></interface></node>'
active = [True]
def call(conn, sender, path, iface, method, params, inv):
    print('CALLED', method, flush=True)
    inv.return_value(None)
def get(conn, sender, path, iface, prop):
    return GLib.Variant('b', active[0])
def set(conn, sender, path, iface, prop, value):
    print('CALLED Set', prop, value.unpack(), flush=True)
    active[0] = value.unpack()
    return True
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object('/org/gnome/Shell', Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0], call, get, set)
Gio.bus_own_name_on_connection(bus, 'org.gnome.Shell', 0, lambda *a: print('OWNED', flush=True), None)
GLib.MainLoop().run()
)";

// Each parameter names the user who runs the bus program and, in `used`, whether Tacta is expected
// to deal with it. The tests share one pattern: start the owner, wait for "OWNED", let Tacta act,
// call synced(), then compare the program's output with `used`.
class NamesOwnedBy : public ::testing::TestWithParam<tacta::test::NameOwner> {
protected:
    void SetUp() override
    {
        // A skip here also keeps the test body from running. The bus and the connection are
        // members, so they have been set up by then all the same.
        if (::geteuid() != 0)
            GTEST_SKIP() << "running another user's program needs root";
        ASSERT_TRUE(bus.isRunning());
        ASSERT_TRUE(app.isConnected());
    }

    // Waits until `program` has had every call this process made before.
    bool synced(BusProgram& program, const QString& service, const QString& path, const QString& interface)
    {
        // The bus keeps the order of messages from one connection to one receiver, so once Sync is
        // answered, whatever was sent earlier over `app` has arrived too. This holds only if the
        // object under test uses that same connection. Without this step, a missing "CALLED" line
        // could just mean that the call was still on its way.
        const QDBusMessage reply = app.call(QDBusMessage::createMethodCall(service, path, interface, "Sync"));
        return reply.type() == QDBusMessage::ReplyMessage && program.said("CALLED Sync");
    }

    // An ordinary session bus turns other users away, and then the foreign owner could never take
    // the name. Declared before `app`, which is made from it.
    PrivateSessionBus bus{PrivateSessionBus::Admits::AnyUser};
    QDBusConnection app = bus.connect("app");
};

TEST_P(NamesOwnedBy, OnlyThisUsersPortalChoosesTheFile)
{
    BusProgram portal(bus, portalScript(), GetParam().user);
    // The name has to be owned before anything is asked, or the test would see an absent service
    // instead of a foreign one.
    ASSERT_TRUE(portal.said("OWNED")) << portal.everything().toStdString();

    EXPECT_EQ(tacta::PortalFileChooser::runs(app), GetParam().used);
    // Asked anyway (the owner may change between the check and the call).
    tacta::PortalFileChooser chooser(app);
    // Both spies are in place before ask(), so an answer that comes at once is not missed.
    QSignalSpy chosen(&chooser, &tacta::PortalFileChooser::chosen);
    QSignalSpy failed(&chooser, &tacta::PortalFileChooser::failed);
    tacta::FileRequest request;
    request.mode = tacta::FileRequest::Mode::saveFile;
    request.title = "Export Statistics";
    request.fileName = "Tacta Stats.json";
    chooser.ask(request, {});
    // Either signal ends the wait, so a wrong outcome shows up in the checks below and not as a
    // timeout.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !chosen.isEmpty() || !failed.isEmpty(); }, 60000));
    ASSERT_TRUE(synced(portal, "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                       "org.freedesktop.portal.FileChooser"))
        << portal.everything().toStdString();
    // For this user's own portal the answer is taken as given, even a shell start-up file: what
    // counts is who owns the name, not which file is named.
    if (GetParam().used) {
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen.at(0).at(0).value<QList<QUrl>>(), QList<QUrl>{QUrl("file:///home/user/.bashrc")});
        EXPECT_TRUE(portal.everything().contains("CALLED SaveFile"));
    } else {
        EXPECT_TRUE(chosen.isEmpty()) << "another user's program chose where Export writes";
        // A refusal must be reported exactly once, so that whoever asked is not left waiting for
        // an answer.
        EXPECT_EQ(failed.size(), 1);
        EXPECT_FALSE(portal.everything().contains("CALLED SaveFile")) << portal.everything().toStdString();
    }
}

TEST_P(NamesOwnedBy, OnlyThisUsersWatcherIsGivenTheIcon)
{
    BusProgram watcher(bus, watcherScript(), GetParam().user);
    ASSERT_TRUE(watcher.said("OWNED")) << watcher.everything().toStdString();

    tacta::StatusNotifierItem item("org.tacta.Tacta", "Tacta", app);
    // Starting succeeds whoever owns the watcher name; a foreign watcher merely counts as not
    // present.
    ASSERT_TRUE(item.start());
    EXPECT_EQ(item.watcherPresent(), GetParam().used);
    // Registration finishes later, through the event loop. With a foreign owner there is nothing
    // to wait for, and synced() below shows that no call was sent.
    if (GetParam().used) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return item.isRegistered(); }, 60000));
    }
    ASSERT_TRUE(synced(watcher, "org.kde.StatusNotifierWatcher", "/StatusNotifierWatcher", "org.kde.StatusNotifierWatcher"))
        << watcher.everything().toStdString();
    EXPECT_EQ(watcher.everything().contains("CALLED RegisterStatusNotifierItem"), GetParam().used)
        << watcher.everything().toStdString();
    EXPECT_EQ(item.isRegistered(), GetParam().used);
}

TEST_P(NamesOwnedBy, OnlyThisUsersShellIsAskedToLeaveItsOverview)
{
    BusProgram shell(bus, kShell, GetParam().user);
    ASSERT_TRUE(shell.said("OWNED")) << shell.everything().toStdString();

    tacta::ShellOverview overview(app);
    bool opened = false;
    overview.leaveThen([&] { opened = true; });
    // Checked before any event loop runs: with a foreign shell the action must already have run
    // when leaveThen() returns.
    if (!GetParam().used) {
        EXPECT_TRUE(opened) << "another user's shell is no reason to wait";
    }
    // With this user's shell the action may come later, once the overview has been dealt with.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 60000));
    ASSERT_TRUE(synced(shell, "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell")) << shell.everything().toStdString();
    // The script's property setter prints this line, and "False" is Python's spelling of the new
    // value. A plain read of the property prints nothing, so only a write is caught here.
    EXPECT_EQ(shell.everything().contains("CALLED Set OverviewActive False"), GetParam().used)
        << shell.everything().toStdString();
}

// The last argument ends each test's name with the owner's name, so a failure tells which owner it
// was. GoogleTest needs these names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(OnAnOpenBus, NamesOwnedBy,
                         ::testing::ValuesIn(tacta::test::kNameOwners),
                         [](const ::testing::TestParamInfo<tacta::test::NameOwner>& info) { return std::string(info.param.name); });

}  // namespace
