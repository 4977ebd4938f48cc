#include "dbus/StatusNotifierItem.h"

#include "dbus/DBusCaller.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace tacta {

StatusNotifierItem::StatusNotifierItem(const QString& id, const QString& title, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_id(id), m_title(title), m_bus(std::move(bus))
{
    registerStatusNotifierTypes();
    new StatusNotifierItemAdaptor(this);
}

StatusNotifierItem::~StatusNotifierItem()
{
    if (!m_started)
        return;
    m_bus.unregisterObject(kItemPath);
    m_bus.unregisterObject(kMenuPath);
    if (!m_serviceName.isEmpty())
        m_bus.unregisterService(m_serviceName);
}

bool StatusNotifierItem::start()
{
    if (m_started)
        return true;
    if (!m_bus.isConnected())
        return false;
    // The name the hosts know the item by, as the protocol suggests it.
    static int instance = 0;
    const QString name = QStringLiteral("org.kde.StatusNotifierItem-%1-%2")
                             .arg(QCoreApplication::applicationPid())
                             .arg(++instance);
    if (!m_bus.registerObject(kItemPath, this, QDBusConnection::ExportAdaptors))
        return false;
    if (!m_menu.exportOn(m_bus, kMenuPath) || !m_bus.registerService(name)) {
        m_bus.unregisterObject(kItemPath);
        m_bus.unregisterObject(kMenuPath);
        return false;
    }
    m_serviceName = name;
    m_started = true;
    m_watcher = new QDBusServiceWatcher(kWatcherService, m_bus,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                setRegistered(false);
                if (!newOwner.isEmpty())
                    registerWithWatcher();
            });
    if (watcherPresent())
        registerWithWatcher();
    return true;
}

bool StatusNotifierItem::admitsCaller() const
{
    return admitCaller(*this);
}

bool StatusNotifierItem::watcherPresent() const
{
    const QDBusConnectionInterface* bus = m_bus.interface();
    return bus && bus->isServiceRegistered(kWatcherService).value();
}

void StatusNotifierItem::registerWithWatcher()
{
    QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                                                       kWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << m_serviceName;
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<> reply = *done;
        if (reply.isError()) {
            qCWarning(lcApp, "The tray did not take the icon: %s", qUtf8Printable(reply.error().message()));
            setRegistered(false);
            return;
        }
        setRegistered(true);
    });
}

void StatusNotifierItem::setRegistered(bool registered)
{
    const bool was = m_registered;
    m_registered = registered;
    // A refusal while unregistered is news too: it ends the wait for a tray.
    if (was != registered || !registered)
        Q_EMIT registrationChanged(registered);
}

void StatusNotifierItem::setIcon(const SniIconPixmapList& pixmaps)
{
    if (pixmaps == m_icon)
        return;
    m_icon = pixmaps;
    Q_EMIT newIcon();
}

SniToolTip StatusNotifierItem::toolTip() const
{
    return {QString(), {}, m_toolTipTitle, m_toolTipDescription};
}

void StatusNotifierItem::setToolTip(const QString& title, const QString& description)
{
    if (title == m_toolTipTitle && description == m_toolTipDescription)
        return;
    m_toolTipTitle = title;
    m_toolTipDescription = description;
    Q_EMIT newToolTip();
}

void StatusNotifierItem::setLabel(const QString& label, const QString& guide)
{
    if (label == m_label && guide == m_labelGuide)
        return;
    m_label = label;
    m_labelGuide = guide;
    Q_EMIT newLabel(label, guide);
}

StatusNotifierItemAdaptor::StatusNotifierItemAdaptor(StatusNotifierItem* item)
    : QDBusAbstractAdaptor(item), m_item(item)
{
    connect(item, &StatusNotifierItem::newIcon, this, &StatusNotifierItemAdaptor::NewIcon);
    connect(item, &StatusNotifierItem::newToolTip, this, &StatusNotifierItemAdaptor::NewToolTip);
    connect(item, &StatusNotifierItem::newLabel, this, &StatusNotifierItemAdaptor::XAyatanaNewLabel);
}

void StatusNotifierItemAdaptor::Activate(int x, int y)
{
    if (m_item->admitsCaller())
        Q_EMIT m_item->activated(QPoint(x, y));
}

void StatusNotifierItemAdaptor::SecondaryActivate(int x, int y)
{
    if (m_item->admitsCaller())
        Q_EMIT m_item->secondaryActivated(QPoint(x, y));
}

void StatusNotifierItemAdaptor::ContextMenu(int, int)
{
    // Hosts draw the exported menu themselves; another user's call is refused all the same.
    m_item->admitsCaller();
}

void StatusNotifierItemAdaptor::Scroll(int, const QString&)
{
    m_item->admitsCaller();
}

void StatusNotifierItemAdaptor::ProvideXdgActivationToken(const QString& token)
{
    if (m_item->admitsCaller())
        Q_EMIT m_item->activationTokenProvided(token);
}

}  // namespace tacta
