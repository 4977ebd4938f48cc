/*
 * Sends a desktop notification over D-Bus and listens for a click on it. The id in the service's
 * reply links the two halves: show() passes it back to replace the earlier notification, and
 * onActionInvoked() uses it to recognise our own.
 */
#include "updates/UpdateNotification.h"

#include "platform/Log.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace tacta {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
}  // namespace

UpdateNotification::UpdateNotification(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
    // Subscribing by the well-known name makes the bus deliver only its owner's signals.
    m_bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
}

void UpdateNotification::show(const QString& version)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("Notify"));
    // Id 0 asks for a new notification, another id replaces that one; the final -1 leaves the
    // expiry time to the service.
    call << QStringLiteral("Tacta") << m_id << QStringLiteral("org.tacta.Tacta")
         << QStringLiteral("Tacta %1 is available").arg(version)
         << QStringLiteral("Open it to see what's new and install it.")
         << QStringList{QStringLiteral("default"), QStringLiteral("Show")} << QVariantMap{} << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<uint> reply = *done;
        if (reply.isError()) {
            qCWarning(lcUpdates, "No desktop notification: %s", qUtf8Printable(reply.error().message()));
            return;
        }
        m_id = reply.value();
    });
}

void UpdateNotification::onActionInvoked(uint id, const QString& action)
{
    // The service's signal also reports clicks on other programs' notifications, so the id must
    // match; 0 means no id has been received yet.
    if (id != 0 && id == m_id && action == QLatin1String("default"))
        Q_EMIT activated();
}

}  // namespace tacta
