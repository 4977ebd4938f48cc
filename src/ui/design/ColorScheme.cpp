#include "ColorScheme.h"

#include "dbus/DBusCaller.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace tacta {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kGroup = QStringLiteral("org.freedesktop.appearance");
const QString kKey = QStringLiteral("color-scheme");

// Read answers a variant inside a variant; SettingChanged a plain one.
uint unwrap(QVariant value)
{
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value.toUInt();
}

}  // namespace

PortalColorScheme::PortalColorScheme(QDBusConnection bus, QObject* parent) : ColorSchemeSource(parent)
{
    if (!bus.isConnected())
        return;
    // On a bus that admits others, another user's program in the portal's name
    // would choose our colours: only this user's portal is heard, at its unique name.
    const std::optional<QString> portal = thisUsersOwner(bus, kService);
    if (!portal)
        return;
    // The slot's QDBusVariant must be a known type, or the connection fails
    // silently where no D-Bus call made it known first.
    qRegisterMetaType<QDBusVariant>();
    bus.connect(*portal, kPath, kInterface, QStringLiteral("SettingChanged"), this,
                SLOT(onSettingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(*portal, kPath, kInterface, QStringLiteral("Read"));
    read << kGroup << kKey;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *call;
        if (!reply.isError())
            set(fromPortalValue(unwrap(reply.argumentAt(0))));
    });
}

std::optional<bool> PortalColorScheme::fromPortalValue(uint value)
{
    if (value == 1)
        return true;
    if (value == 2)
        return false;
    return std::nullopt;
}

void PortalColorScheme::onSettingChanged(const QString& group, const QString& key, const QDBusVariant& value)
{
    if (group == kGroup && key == kKey)
        set(fromPortalValue(unwrap(value.variant())));
}

void PortalColorScheme::set(std::optional<bool> prefersDark)
{
    if (prefersDark == m_prefersDark)
        return;
    m_prefersDark = prefersDark;
    Q_EMIT changed();
}

}  // namespace tacta
