#include "dbus/StatusNotifierItem.h"

#include "dbus/DBusCaller.h"
#include "dbus/StatusNotifierHost.h"
#include "dbus/StatusNotifierItemObject.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QFile>
#include <QFileInfo>

namespace tacta {

namespace {

const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// How often a watcher may drop the item before it stops asking.
constexpr int kMaxDrops = 5;
// When a registered item is looked for in the watcher's list: after the
// host has read it (a host that cannot use an item drops it within a second).
constexpr int kListedCheckMs = 3000;
// How often a watcher that has not answered the registration is asked for its
// list: a host may list the item long before it answers (GNOME's extension
// answers once it has read the item, seconds later on a shell just started).
constexpr int kListingPollMs = 2000;

}  // namespace

StatusNotifierItem::StatusNotifierItem(const QString& id, const QString& title, QDBusConnection bus, QObject* parent)
    : QObject(parent), m_id(id), m_title(title), m_bus(std::move(bus))
{
    registerStatusNotifierTypes();
    m_listedCheck.setSingleShot(true);
    m_listedCheck.setInterval(kListedCheckMs);
    connect(&m_listedCheck, &QTimer::timeout, this, &StatusNotifierItem::checkStillListed);
    m_listingPoll.setInterval(kListingPollMs);
    connect(&m_listingPoll, &QTimer::timeout, this, &StatusNotifierItem::lookForListing);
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
    m_object = new StatusNotifierItemObject(*this, m_bus);
    if (!m_bus.registerVirtualObject(kItemPath, m_object, QDBusConnection::SingleNode)) {
        delete m_object;
        m_object = nullptr;
        return false;
    }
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
                m_listedCheck.stop();
                m_listingPoll.stop();
                // Another watcher (a restarted tray) gets a fresh start.
                m_drops = 0;
                m_abandoned = false;
                m_watcherOfAnotherUser = false;
                setRegistration(SniRegistration::None);
                if (!newOwner.isEmpty())
                    registerWithWatcher();
            });
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherService, QStringLiteral("StatusNotifierItemUnregistered"),
                  this, SLOT(onItemUnregistered(QString)));
    m_bus.connect(kWatcherService, kWatcherPath, kWatcherService, QStringLiteral("StatusNotifierItemRegistered"),
                  this, SLOT(onItemRegistered(QString)));
    if (watcherPresent())
        registerWithWatcher();
    return true;
}

bool StatusNotifierItem::watcherPresent() const
{
    return thisUsersWatcher().has_value();
}

std::optional<QString> StatusNotifierItem::thisUsersWatcher() const
{
    const std::optional<QString> watcher = thisUsersOwner(m_bus, kWatcherService);
    m_watcherOfAnotherUser = false;
    if (watcher)
        return watcher;
    // Another user's host cannot read our item (it is refused): for us there is no tray.
    const QDBusConnectionInterface* bus = m_bus.interface();
    const QString owner = bus ? bus->serviceOwner(kWatcherService).value() : QString();
    m_watcherOfAnotherUser = !owner.isEmpty();
    if (!owner.isEmpty() && owner != m_refusedWatcher) {
        m_refusedWatcher = owner;
        qCWarning(lcApp, "The StatusNotifierWatcher on the session bus is not this user's; the icon is not put there");
    }
    return std::nullopt;
}

QString StatusNotifierItem::watcherProgram() const
{
    const QDBusConnectionInterface* bus = m_bus.interface();
    const QDBusReply<uint> pid = bus ? bus->servicePid(kWatcherService) : QDBusReply<uint>();
    if (!pid.isValid() || pid.value() == 0)
        return {};
    // The command line can be read for any process; the link to the executable cannot.
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid.value()));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    const QByteArray first = cmdline.read(4096).split('\0').value(0);
    return QFileInfo(QString::fromLocal8Bit(first)).fileName();
}

void StatusNotifierItem::registerWithWatcher()
{
    if (m_abandoned)
        return;
    const std::optional<QString> watcher = thisUsersWatcher();
    if (!watcher) {
        m_checkedWatcher.clear();
        setRegistration(SniRegistration::None);
        return;
    }
    m_checkedWatcher = *watcher;
    // Before the host first reads the item: what it shows may depend on the host.
    const QString host = watcherProgram();
    if (host != m_hostProgram) {
        m_hostProgram = host;
        Q_EMIT hostChanged(host);
    }
    QDBusMessage call = QDBusMessage::createMethodCall(*watcher, kWatcherPath, kWatcherService,
                                                       QStringLiteral("RegisterStatusNotifierItem"));
    // The unique name, not the well-known one: a host that looks the owner of
    // a well-known name up while it reads the item may lose the race with our
    // answers and drop the item (GNOME's AppIndicator extension does).
    call << m_bus.baseService();
    setRegistration(SniRegistration::Asked);
    m_listingPoll.start();
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // An answer from a watcher that has gone since, or for an earlier
        // request the watcher's signal or list has settled, changes nothing.
        if (m_registration != SniRegistration::Asked)
            return;
        const QDBusPendingReply<> reply = *done;
        if (reply.isError() && registrationUnanswered(reply.error().type())) {
            qCWarning(lcApp, "The tray has not answered yet (%s); waiting for it to list the icon",
                      qUtf8Printable(reply.error().message()));
            setRegistration(SniRegistration::Unanswered);
            return;
        }
        m_listingPoll.stop();
        if (reply.isError()) {
            qCWarning(lcApp, "The tray did not take the icon: %s", qUtf8Printable(reply.error().message()));
            setRegistration(SniRegistration::Refused);
            return;
        }
        setRegistration(SniRegistration::Taken);
        m_listedCheck.start();
    });
}

bool StatusNotifierItem::names(const QString& entry) const
{
    return entryNamesItem(entry, {m_bus.baseService(), m_serviceName});
}

void StatusNotifierItem::onItemRegistered(const QString& entry)
{
    // A slow watcher took the item before it answered, or after the call gave up.
    if (!awaitingAnswer() || !names(entry))
        return;
    qCInfo(lcApp, "The tray took the icon after all");
    m_listingPoll.stop();
    setRegistration(SniRegistration::Taken);
    m_listedCheck.start();
}

QDBusPendingCallWatcher* StatusNotifierItem::askForListing()
{
    // The watcher that was checked to be this user's, by its unique name: the
    // well-known one may have passed to another process since, whose list
    // says nothing about ours.
    if (m_checkedWatcher.isEmpty())
        return nullptr;
    QDBusMessage call = QDBusMessage::createMethodCall(m_checkedWatcher, kWatcherPath,
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("Get"));
    call << kWatcherService << QStringLiteral("RegisteredStatusNotifierItems");
    return new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
}

void StatusNotifierItem::lookForListing()
{
    // One question at a time: a watcher that is still busy answers late.
    if (m_listingAsked)
        return;
    auto* pending = askForListing();
    if (!pending)
        return;
    m_listingAsked = true;
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        m_listingAsked = false;
        const QDBusPendingReply<QDBusVariant> reply = *done;
        if (reply.isError() || !awaitingAnswer())
            return;
        const QStringList listed = reply.value().variant().toStringList();
        for (const QString& entry : listed) {
            if (names(entry)) {
                onItemRegistered(entry);
                return;
            }
        }
    });
}

void StatusNotifierItem::onItemUnregistered(const QString& entry)
{
    if (isRegistered() && names(entry))
        dropped();
}

void StatusNotifierItem::checkStillListed()
{
    auto* pending = askForListing();
    if (!pending)
        return;
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusPendingReply<QDBusVariant> reply = *done;
        // A watcher that cannot list its items says nothing about ours.
        if (reply.isError() || !isRegistered())
            return;
        const QStringList listed = reply.value().variant().toStringList();
        for (const QString& entry : listed)
            if (names(entry))
                return;
        dropped();
    });
}

void StatusNotifierItem::dropped()
{
    m_listedCheck.stop();
    if (++m_drops > kMaxDrops) {
        qCWarning(lcApp, "The tray dropped the icon %d times; no longer asking it", m_drops);
        m_abandoned = true;
        setRegistration(SniRegistration::Refused);
        Q_EMIT abandoned();
        return;
    }
    qCWarning(lcApp, "The tray dropped the icon; asking it again");
    setRegistration(SniRegistration::None);
    registerWithWatcher();
}

QVariantMap StatusNotifierItem::properties() const
{
    QVariantMap properties{
        {QStringLiteral("Category"), QStringLiteral("ApplicationStatus")},
        {QStringLiteral("Id"), m_id},
        {QStringLiteral("Title"), m_title},
        {QStringLiteral("Status"), QStringLiteral("Active")},
        {QStringLiteral("WindowId"), 0},
        {QStringLiteral("IconThemePath"), m_iconThemePath},
        {QStringLiteral("IconName"), m_iconName},
        {QStringLiteral("IconPixmap"), QVariant::fromValue(m_icon)},
        {QStringLiteral("IconAccessibleDesc"), m_accessibleName},
        {QStringLiteral("OverlayIconName"), QString()},
        {QStringLiteral("OverlayIconPixmap"), QVariant::fromValue(SniIconPixmapList())},
        {QStringLiteral("AttentionIconName"), QString()},
        {QStringLiteral("AttentionIconPixmap"), QVariant::fromValue(SniIconPixmapList())},
        {QStringLiteral("AttentionMovieName"), QString()},
        {QStringLiteral("ToolTip"), QVariant::fromValue(toolTip())},
        {QStringLiteral("ItemIsMenu"), false},
        {QStringLiteral("Menu"), QVariant::fromValue(QDBusObjectPath(kMenuPath))},
        {QStringLiteral("XAyatanaOrderingIndex"), 0u},
    };
    if (!m_label.isEmpty() || m_emptyLabelOffered) {
        properties.insert(QStringLiteral("XAyatanaLabel"), m_label);
        properties.insert(QStringLiteral("XAyatanaLabelGuide"), m_labelGuide);
    }
    return properties;
}

void StatusNotifierItem::setRegistration(SniRegistration registration)
{
    const SniRegistration was = std::exchange(m_registration, registration);
    // A question is no news; any outcome while not registered is: it may end the wait for a tray.
    if (registration == SniRegistration::Asked || (was == registration && registration == SniRegistration::Taken))
        return;
    Q_EMIT registrationChanged(registration == SniRegistration::Taken);
}

void StatusNotifierItem::setIcon(const SniIconPixmapList& pixmaps)
{
    if (pixmaps == m_icon)
        return;
    m_icon = pixmaps;
    Q_EMIT newIcon();
    if (m_object)
        m_object->announce(QStringLiteral("NewIcon"));
}

void StatusNotifierItem::setIconName(const QString& name, const QString& themePath)
{
    if (name == m_iconName && themePath == m_iconThemePath)
        return;
    m_iconName = name;
    m_iconThemePath = themePath;
    Q_EMIT newIcon();
    if (m_object)
        m_object->announce(QStringLiteral("NewIcon"));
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
    if (m_object)
        m_object->announce(QStringLiteral("NewToolTip"));
}

void StatusNotifierItem::setAccessibleName(const QString& name)
{
    // Hosts read it with the tooltip, which always changes along with it.
    m_accessibleName = name;
}

void StatusNotifierItem::setLabel(const QString& label, const QString& guide)
{
    if (label == m_label && guide == m_labelGuide)
        return;
    m_label = label;
    m_labelGuide = guide;
    Q_EMIT newLabel(label, guide);
    if (m_object)
        m_object->announce(QStringLiteral("XAyatanaNewLabel"), {label, guide});
}

void StatusNotifierItem::setEmptyLabelOffered(bool offered)
{
    m_emptyLabelOffered = offered;
}

}  // namespace tacta
