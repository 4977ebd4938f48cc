#include "dbus/SessionBusInstance.h"

#include "dbus/DBusCaller.h"
#include "platform/Log.h"
#include "dbus/SessionBusEndpoint.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusServiceWatcher>

#include <unistd.h>

namespace tacta {

SessionBusEndpoint::SessionBusEndpoint(InstanceChannel* channel) : QObject(channel), m_channel(channel) {}

void SessionBusEndpoint::Activate()
{
    accept(InstanceRequest::Activate);
}

void SessionBusEndpoint::Activate(const QVariantMap& platformData)
{
    accept(InstanceRequest::Activate, platformData);
}

void SessionBusEndpoint::ToggleSound()
{
    accept(InstanceRequest::ToggleSound);
}

void SessionBusEndpoint::accept(InstanceRequest request, const QVariantMap& platformData)
{
    if (!calledFromDBus() || !admitCaller(*this))
        return;
    // The reply goes out now; the request runs on the next turn, so the caller
    // never waits for a window to come forward.
    m_channel->deliver(request, ActivationHints::fromPlatformData(platformData));
}

SessionBusInstance::SessionBusInstance(QDBusConnection connection, QString serviceName, QObject* parent)
    : InstanceChannel(parent), m_connection(std::move(connection)), m_serviceName(std::move(serviceName))
{
}

SessionBusInstance::~SessionBusInstance()
{
    if (m_owned) {
        m_connection.unregisterObject(kObjectPath);
        m_connection.interface()->unregisterService(m_serviceName);
    }
}

InstanceChannel::Claim SessionBusInstance::claim()
{
    if (m_owned)
        return Claim::Owned;
    if (!m_connection.isConnected())
        return Claim::Failed;
    // The object is there before the name, so a copy that sees the name can call it.
    if (!m_endpoint) {
        auto* endpoint = new SessionBusEndpoint(this);
        if (!m_connection.registerObject(kObjectPath, endpoint, QDBusConnection::ExportScriptableSlots)) {
            qCCritical(lcApp) << "Couldn't export the instance object on the session bus";
            delete endpoint;
            return Claim::Failed;
        }
        m_endpoint = endpoint;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_connection.interface()->registerService(
        m_serviceName, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        qCCritical(lcApp) << "Couldn't claim the session bus name:" << reply.error().message();
        return Claim::Failed;
    }
    if (reply.value() == QDBusConnectionInterface::ServiceRegistered) {
        m_owned = true;
        return Claim::Owned;
    }
    // A bus that admits others may have someone else's program in our name:
    // it must not get our requests (nor the activation token with them).
    // An owner that has gone meanwhile is no stranger: the caller claims again.
    const QDBusReply<uint> uid = m_connection.interface()->serviceUid(m_serviceName);
    if (!uid.isValid() && uid.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
        return Claim::HeldByOther;
    if (!isThisUsersName(m_connection, m_serviceName))
        return Claim::HeldByStranger;
    return Claim::HeldByOther;
}

InstanceChannel::Claim SessionBusInstance::look()
{
    if (m_owned)
        return Claim::Owned;
    if (!m_connection.isConnected())
        return Claim::Failed;
    const QDBusReply<uint> uid = m_connection.interface()->serviceUid(m_serviceName);
    if (!uid.isValid())
        return uid.error().name() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner") ? Claim::Owned
                                                                                                 : Claim::Failed;
    return uid.value() == uint(::getuid()) ? Claim::HeldByOther : Claim::HeldByStranger;
}

void SessionBusInstance::claimWhenFree()
{
    if (m_owned || m_freeWatcher || !m_connection.isConnected())
        return;
    m_freeWatcher = new QDBusServiceWatcher(m_serviceName, m_connection, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(m_freeWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // Someone may take it first: then wait for the next release.
        if (claim() != Claim::Owned)
            return;
        qCInfo(lcApp, "The session bus name of Tacta was let go; this copy holds it now");
        m_freeWatcher->deleteLater();
        m_freeWatcher = nullptr;
    });
    // Let go between the claim and the watch: no release would be seen.
    if (claim() == Claim::Owned) {
        delete m_freeWatcher;
        m_freeWatcher = nullptr;
    }
}

std::optional<qint64> SessionBusInstance::ownerPid() const
{
    if (!m_connection.isConnected())
        return std::nullopt;
    const QDBusReply<uint> pid = m_connection.interface()->servicePid(m_serviceName);
    if (!pid.isValid())
        return std::nullopt;
    return qint64(pid.value());
}

bool SessionBusInstance::send(InstanceRequest request, std::chrono::milliseconds timeout)
{
    // To the holder by its own name, once it is known to be this user's: the
    // name may change hands before the call arrives.
    const std::optional<QString> holder = thisUsersOwner(m_connection, m_serviceName);
    if (!holder)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(*holder, kObjectPath, kInterface, requestName(request));
    call.setAutoStartService(false);
    if (request == InstanceRequest::Activate)
        call << m_outgoingHints.toPlatformData();
    // Block, not BlockWithGui: the latter's local event loop can miss the
    // answer (or the timeout) under load and never return.
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, int(timeout.count()));
    return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace tacta
