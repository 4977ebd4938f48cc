/*
 * Runs a file chooser dialog through the desktop portal and turns the D-Bus answers into Qt
 * signals. ask() finds the portal's unique name, subscribes to the request object's Response
 * signal and then sends OpenFile or SaveFile; the method reply carries only the request's path,
 * and the user's choice comes later in handleResponse(). A non-empty m_handle marks an active
 * subscription, which close() and handleResponse() end through finish() before they signal a
 * result.
 */
#include "dbus/PortalFileChooser.h"

#include "dbus/DBusCaller.h"
#include "platform/Log.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>

namespace tacta {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");

// One entry of the portal's filter list: a name and its globs (kind 0).
struct PortalFilter {
    QString name;
    QStringList globs;
};
using PortalFilters = QList<PortalFilter>;

// Writes the D-Bus type (sa(us)): the name "Images" with the glob "*.png" becomes ("Images", [(0,
// "*.png")]).
QDBusArgument& operator<<(QDBusArgument& out, const PortalFilter& filter)
{
    out.beginStructure();
    out << filter.name;
    // The element type is given explicitly so that an array without globs still has a signature;
    // Qt can look it up only because registerTypes() registers the pair.
    out.beginArray(QMetaType::fromType<std::pair<uint, QString>>());
    for (const QString& glob : filter.globs) {
        out.beginStructure();
        out << uint(0) << glob;
        out.endStructure();
    }
    out.endArray();
    out.endStructure();
    return out;
}

// Reads the fields in the order operator<< writes them. The kind is read to keep the place in the
// stream and then dropped, so a filter written again has kind 0 for each glob.
const QDBusArgument& operator>>(const QDBusArgument& in, PortalFilter& filter)
{
    in.beginStructure();
    in >> filter.name;
    in.beginArray();
    while (!in.atEnd()) {
        uint kind = 0;
        QString glob;
        in.beginStructure();
        in >> kind >> glob;
        in.endStructure();
        filter.globs << glob;
    }
    in.endArray();
    in.endStructure();
    return in;
}

void registerTypes()
{
    // Runs once per process, however many choosers are made. "filters" travels as PortalFilters,
    // "current_filter" as PortalFilter, and the pair is the array element inside both.
    static const bool registered = [] {
        qDBusRegisterMetaType<std::pair<uint, QString>>();
        qDBusRegisterMetaType<PortalFilter>();
        qDBusRegisterMetaType<PortalFilters>();
        return true;
    }();
    Q_UNUSED(registered);
}

// The request object the portal will use for `token`, known before the call
// so that no answer can come before we listen.
QString requestPath(const QDBusConnection& bus, const QString& token)
{
    // Drops the leading colon, then replaces the dots, which an object path can't contain: ":1.42"
    // with token "tacta7" gives "/org/freedesktop/portal/desktop/request/1_42/tacta7".
    QString sender = bus.baseService().mid(1);
    sender.replace(u'.', u'_');
    return kPortalPath + QStringLiteral("/request/") + sender + u'/' + token;
}

}  // namespace

PortalFileChooser::PortalFileChooser(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus))
{
    registerTypes();
}

bool PortalFileChooser::runs(const QDBusConnection& bus)
{
    // The order matters: interface() can be null without a connection. Asking whether the name is
    // registered does not start the portal.
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(kPortal).value())
        return false;
    // On a bus that admits others, another user's program in the portal's
    // name would choose where our files are read and written.
    if (thisUsersOwner(bus, kPortal))
        return true;
    qCWarning(lcApp, "The desktop portal on the session bus is not this user's; its file chooser is not used");
    return false;
}

void PortalFileChooser::ask(const FileRequest& request, const QString& parentWindow)
{
    const std::optional<QString> portal = thisUsersOwner(m_bus, kPortal);
    if (!portal) {
        // As a call the portal did not take: after this call returns.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT failed(QStringLiteral("no desktop portal of this user")); }, Qt::QueuedConnection);
        return;
    }
    // Set before listen(), which subscribes to signals from this name; the call below and close()
    // go to the same process.
    m_portal = *portal;
    const QString token = QStringLiteral("tacta%1").arg(QRandomGenerator::global()->generate());
    listen(requestPath(m_bus, token));

    QVariantMap options;
    options.insert(QStringLiteral("handle_token"), token);
    options.insert(QStringLiteral("modal"), true);
    if (!request.acceptLabel.isEmpty())
        options.insert(QStringLiteral("accept_label"), request.acceptLabel);
    if (!request.patterns.isEmpty()) {
        // The one filter is both the whole list and the preselected entry, so the two options must
        // be built from the same value.
        const PortalFilter filter{request.filterLabel, request.patterns};
        options.insert(QStringLiteral("filters"), QVariant::fromValue(PortalFilters{filter}));
        options.insert(QStringLiteral("current_filter"), QVariant::fromValue(filter));
    }
    // Sent as bytes with the terminating zero counted in: "/tmp" becomes five bytes. QByteArray's
    // own hidden terminator would not be sent.
    if (!request.folder.isEmpty())
        options.insert(QStringLiteral("current_folder"), QByteArray(request.folder.toUtf8()).append('\0'));
    const bool save = request.mode == FileRequest::Mode::saveFile;
    if (save)
        options.insert(QStringLiteral("current_name"), request.fileName);
    else
        options.insert(QStringLiteral("multiple"), true);

    QDBusMessage call = QDBusMessage::createMethodCall(m_portal, kPortalPath,
                                                       QStringLiteral("org.freedesktop.portal.FileChooser"),
                                                       save ? QStringLiteral("SaveFile") : QStringLiteral("OpenFile"));
    call << parentWindow << request.title << options;
    // Child of this chooser, so destroying the chooser also drops the pending callback.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            // Clears m_handle before the signal, so a close() after the failure finds nothing open
            // and adds no cancelled.
            finish();
            Q_EMIT failed(reply.error().message());
            return;
        }
        // Portals before version 0.9 choose the object themselves.
        if (reply.value().path() != m_handle)
            listen(reply.value().path());
    });
}

// Does nothing once an answer has cleared m_handle. Close has to be sent before finish(), which
// forgets the path, and the portal's reply to it is not awaited.
void PortalFileChooser::close()
{
    if (m_handle.isEmpty())
        return;
    m_bus.asyncCall(QDBusMessage::createMethodCall(m_portal, m_handle, QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Close")));
    finish();
    Q_EMIT cancelled();
}

void PortalFileChooser::listen(const QString& handle)
{
    // Drops the previous subscription first, so m_handle names the one path listened to when the
    // portal's reply moves us to another.
    finish();
    m_handle = handle;
    m_bus.connect(m_portal, m_handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), this,
                  SLOT(handleResponse(uint,QVariantMap)));
}

void PortalFileChooser::finish()
{
    if (m_handle.isEmpty())
        return;
    // The arguments must match those in listen(), or the subscription is not removed.
    m_bus.disconnect(m_portal, m_handle, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"),
                     this, SLOT(handleResponse(uint,QVariantMap)));
    m_handle.clear();
}

void PortalFileChooser::handleResponse(uint response, const QVariantMap& results)
{
    // Ends the subscription before any signal, so a slot may start the next ask() without this
    // call clearing its handle afterwards.
    finish();
    // 1: cancelled; 2: closed some other way (GTK's chooser answers Escape so).
    if (response != 0) {
        Q_EMIT cancelled();
        return;
    }
    // A success without "uris" still emits chosen, with an empty list.
    QList<QUrl> files;
    for (const QString& uri : results.value(QStringLiteral("uris")).toStringList())
        files << QUrl(uri);
    Q_EMIT chosen(files);
}

}  // namespace tacta
