#include "dbus/DBusCaller.h"

#include "platform/Log.h"

#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusReply>

#include <unistd.h>

namespace tacta {

bool admitCaller(const QDBusContext& call)
{
    // Not a D-Bus call: a caller in this process.
    if (!call.calledFromDBus())
        return true;
    QDBusConnectionInterface* bus = call.connection().interface();
    const QDBusReply<uint> uid = bus ? bus->serviceUid(call.message().service()) : QDBusReply<uint>();
    if (uid.isValid() && uid.value() == uint(::getuid()))
        return true;
    qCWarning(lcApp, "Refused %s from another user on the session bus", qUtf8Printable(call.message().member()));
    call.sendErrorReply(QDBusError::AccessDenied, QStringLiteral("Not allowed"));
    return false;
}

}  // namespace tacta
