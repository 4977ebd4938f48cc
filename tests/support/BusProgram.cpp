/*
 * Runs a Python script as a child on the private bus and gathers what it prints. Both said() and
 * everything() append to the same output, so text read by one stays visible to the other and an
 * earlier line still matches later.
 */
#include "BusProgram.h"

#include "PrivateSessionBus.h"

#include <QProcessEnvironment>
#include <QTest>

namespace tacta::test {

BusProgram::BusProgram(const PrivateSessionBus& bus, const QString& script, User user)
{
    // Python's tracebacks go to standard error; merged, they show up in the output a test prints
    // on failure.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    process.setProcessEnvironment(env);
    const QStringList python = {QStringLiteral("/usr/bin/python3"), QStringLiteral("-u"), QStringLiteral("-c"), script};
    // setpriv changes the ids and then becomes python3 itself, so killing the process ends the
    // script with no wrapper in between.
    if (user == User::Another)
        process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                             QStringLiteral("--clear-groups")}
                                                     + python);
    else
        process.start(python.first(), python.mid(1));
}

BusProgram::~BusProgram()
{
    process.kill();
    process.waitForFinished(10000);
}

bool BusProgram::said(const QString& text)
{
    // An ended program stops the wait early instead of using up the 60 s, so the text is looked
    // for once more to tell the two outcomes apart.
    return QTest::qWaitFor(
               [&] {
                   output += QString::fromUtf8(process.readAll());
                   return output.contains(text) || process.state() == QProcess::NotRunning;
               },
               60000)
           && output.contains(text);
}

QString nameOwnerScript(const QString& name, const QString& path, const QString& interface, const QString& methods,
                        const QString& answer)
{
    // The five-argument arg() replaces all markers in one pass, so a %1 inside the methods or the
    // answer is left as it is.
    return QStringLiteral(R"(
from gi.repository import Gio, GLib
xml = '<node><interface name="%3">%4</interface></node>'
def call(conn, sender, path, iface, method, params, inv):
    print('CALLED', method, params, flush=True)
%5
    inv.return_value(None)
bus = Gio.bus_get_sync(Gio.BusType.SESSION)
bus.register_object('%2', Gio.DBusNodeInfo.new_for_xml(xml).interfaces[0], call, None, None)
Gio.bus_own_name_on_connection(bus, '%1', 0, lambda *a: print('OWNED', flush=True), None)
GLib.MainLoop().run()
)")
        .arg(name, path, interface, methods, answer);
}

QString BusProgram::everything()
{
    process.waitForReadyRead(100);
    output += QString::fromUtf8(process.readAll());
    return output;
}

}  // namespace tacta::test
