/*
 * Builds the environment for programs run on a test's own display and session bus, hands part of
 * it to the bus itself, and asks that bus who is present. The result of hostEnvironment(), with
 * any changes its caller makes, is what shareActivationEnvironment() takes its values from. Share
 * it before a service is first started by the bus: a process that already runs keeps the
 * environment it began with.
 */
#include "HostSession.h"

#include "support/PrivateSessionBus.h"
#include "support/XvfbServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDir>
#include <QFile>

namespace tacta::test {

QProcessEnvironment hostEnvironment(const XvfbServer& x, const PrivateSessionBus& bus, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString runtime = home + QStringLiteral("/runtime");
    QDir().mkpath(runtime);
    // The XDG base directory rules want this folder open to its owner alone, mode 0700, and some
    // programs refuse or warn about a looser one.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("DISPLAY"), x.display());
    // An inherited value could draw a toolkit to the developer's own Wayland session instead of
    // the display set above.
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Otherwise programs could register with the session manager of the desktop the tests are run
    // from.
    env.remove(QStringLiteral("SESSION_MANAGER"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("x11"));
    env.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
    return env;
}

QString shareActivationEnvironment(const PrivateSessionBus& bus, const QProcessEnvironment& env)
{
    QDBusConnection control = bus.connect(QStringLiteral("host-session-control"));
    // QtDBus can only marshal the map, as a{ss}, once its type is registered, so this comes before
    // the call.
    qDBusRegisterMetaType<QMap<QString, QString>>();
    QMap<QString, QString> shared;
    // A name missing from `env` is left out, not sent as empty. hostEnvironment() does not set
    // XDG_CURRENT_DESKTOP itself, so it is shared only if inherited or added by the caller.
    for (const char* name : {"DISPLAY", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
                             "XDG_RUNTIME_DIR", "XDG_CURRENT_DESKTOP", "XDG_SESSION_TYPE"})
        if (env.contains(QString::fromLatin1(name)))
            shared.insert(QString::fromLatin1(name), env.value(QString::fromLatin1(name)));
    QDBusMessage update = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("UpdateActivationEnvironment"));
    update << QVariant::fromValue(shared);
    const QDBusMessage updated = control.call(update);
    if (updated.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("the bus kept its activation environment: ") + updated.errorMessage();
    return {};
}

bool nameOnBus(const PrivateSessionBus& bus, const QString& connectionName, const QString& name)
{
    QDBusConnection connection = bus.connect(connectionName);
    // A query that fails gives a default reply value, so it reads as false, just like a name
    // without an owner.
    return connection.interface()->isServiceRegistered(name).value();
}

}  // namespace tacta::test
