/*
 * Compares the user id the bus reports for a name with this process's own, and rests both
 * admission checks and the owner lookup on that comparison.
 */
#include "dbus/DBusCaller.h"

#include "platform/Log.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

namespace tacta {

bool isThisUsersName(const QDBusConnection& connection, const QString& name)
{
    QDBusConnectionInterface* bus = connection.interface();
    const QDBusReply<uint> uid = bus ? bus->serviceUid(name) : QDBusReply<uint>();
    // An error reply, as for a name nobody owns, gives false.
    return uid.isValid() && uid.value() == uint(::getuid());
}

std::optional<QString> thisUsersOwner(const QDBusConnection& connection, const QString& name)
{
    QDBusConnectionInterface* bus = connection.interface();
    const QDBusReply<QString> owner = bus ? bus->serviceOwner(name) : QDBusReply<QString>();
    // The user is checked on the unique name just read, not on the well-known one, so the answer
    // concerns the very process returned even if the name changes hands in between.
    if (!owner.isValid() || owner.value().isEmpty() || !isThisUsersName(connection, owner.value()))
        return std::nullopt;
    return owner.value();
}

bool admitCaller(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (isThisUsersName(connection, message.service()))
        return true;
    qCWarning(lcApp, "Refused %s from another user on the session bus", qUtf8Printable(message.member()));
    connection.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("Not allowed")));
    return false;
}

bool admitCaller(const QDBusContext& call)
{
    // Not a D-Bus call: a caller in this process.
    if (!call.calledFromDBus())
        return true;
    // The context has a message and connection only during a D-Bus call, so this must follow the
    // test above.
    if (isThisUsersName(call.connection(), call.message().service()))
        return true;
    qCWarning(lcApp, "Refused %s from another user on the session bus", qUtf8Printable(call.message().member()));
    // This also marks the reply as delayed, so Qt does not send the slot's own return value after
    // the error.
    call.sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not allowed"));
    return false;
}

}  // namespace tacta
