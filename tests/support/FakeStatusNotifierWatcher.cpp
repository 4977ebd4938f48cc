/*
 * Answers the tray watcher's D-Bus calls by hand as a virtual object. Each registration reaches
 * handleMessage(), which refuses it, parks it in `m_held` or lists it at once; answerHeld() and
 * takeHeld() later move parked calls into the same lists. `m_listed` is what bus clients read as
 * the current items, while `m_registrations` is a log that neither stop() nor a dropped item
 * shortens.
 */
#include "FakeStatusNotifierWatcher.h"

#include <QDBusMessage>
#include <QDBusVariant>

#include <utility>

namespace tacta::test {

namespace {
const QString kName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kPath = QStringLiteral("/StatusNotifierWatcher");
}  // namespace

FakeStatusNotifierWatcher::FakeStatusNotifierWatcher(QDBusConnection bus) : m_bus(std::move(bus)) {}

FakeStatusNotifierWatcher::~FakeStatusNotifierWatcher()
{
    stop();
}

bool FakeStatusNotifierWatcher::start()
{
    if (m_running)
        return true;
    // The object goes up before the name, so a client that sees the name appear finds the object
    // already there. If the name is taken, the object is withdrawn again and start() can be
    // retried.
    if (!m_bus.registerVirtualObject(kPath, this))
        return false;
    if (!m_bus.registerService(kName)) {
        m_bus.unregisterObject(kPath);
        return false;
    }
    m_running = true;
    return true;
}

// Does nothing when not running, so the destructor may call it after an explicit stop. Refusing
// and holding stay as set for the next start().
void FakeStatusNotifierWatcher::stop()
{
    if (!m_running)
        return;
    m_bus.unregisterService(kName);
    m_bus.unregisterObject(kPath);
    m_running = false;
    // A watcher that quits forgets its items.
    m_held.clear();
    m_listed.clear();
    m_lastService.clear();
}

QStringList FakeStatusNotifierWatcher::heldItems() const
{
    QStringList items;
    for (const QDBusMessage& call : m_held)
        items << call.arguments().value(0).toString();
    return items;
}

void FakeStatusNotifierWatcher::answerHeld()
{
    // The list is emptied before the loop, so code reacting to itemRegistered sees no held items
    // and can't disturb the iteration.
    for (const QDBusMessage& call : std::exchange(m_held, {})) {
        const QString service = call.arguments().value(0).toString();
        m_lastService = service;
        m_listed << service;
        m_registrations << service + QStringLiteral(" from ") + call.service();
        m_bus.send(call.createReply());
        Q_EMIT itemRegistered(service);
    }
}

void FakeStatusNotifierWatcher::takeHeld(const QString& service, bool announced)
{
    for (qsizetype i = 0; i < m_held.size(); ++i) {
        // A copy, because removeAt() below destroys the list's own element while the call is still
        // needed. Only the first match is taken.
        const QDBusMessage call = m_held.at(i);
        if (call.arguments().value(0).toString() != service)
            continue;
        m_held.removeAt(i);
        m_lastService = service;
        m_listed << service;
        m_registrations << service + QStringLiteral(" from ") + call.service();
        if (announced) {
            QDBusMessage signal = QDBusMessage::createSignal(kPath, kName, QStringLiteral("StatusNotifierItemRegistered"));
            signal << service;
            m_bus.send(signal);
        }
        Q_EMIT itemRegistered(service);
        return;
    }
}

void FakeStatusNotifierWatcher::dropLastItem(bool silently)
{
    // Clearing the last service makes a second drop do nothing until another item registers.
    const QString dropped = std::exchange(m_lastService, QString());
    m_listed.removeAll(dropped);
    if (silently || dropped.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(kPath, kName, QStringLiteral("StatusNotifierItemUnregistered"));
    signal << dropped;
    m_bus.send(signal);
}

QString FakeStatusNotifierWatcher::introspect(const QString&) const
{
    return QStringLiteral(
        "<interface name=\"org.kde.StatusNotifierWatcher\">"
        "<method name=\"RegisterStatusNotifierItem\"><arg name=\"service\" type=\"s\" direction=\"in\"/></method>"
        "<property name=\"IsStatusNotifierHostRegistered\" type=\"b\" access=\"read\"/>"
        "<property name=\"ProtocolVersion\" type=\"i\" access=\"read\"/>"
        "<property name=\"RegisteredStatusNotifierItems\" type=\"as\" access=\"read\"/>"
        "</interface>");
}

bool FakeStatusNotifierWatcher::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.member() == QLatin1String("RegisterStatusNotifierItem")) {
        // Refusing wins over holding when both are set.
        if (m_refusing) {
            connection.send(message.createErrorReply(QDBusError::AccessDenied, QStringLiteral("not taking items")));
            return true;
        }
        if (m_holding) {
            // Returning true without a reply keeps QtDBus from answering with an error of its own,
            // so the caller goes on waiting.
            m_held << message;
            return true;
        }
        const QString service = message.arguments().value(0).toString();
        m_lastService = service;
        m_listed << service;
        m_registrations << service + QStringLiteral(" from ") + message.service();
        connection.send(message.createReply());
        // A Qt signal inside this process, sent after the reply; nothing is announced on the bus
        // here.
        Q_EMIT itemRegistered(service);
        return true;
    }
    if (message.interface() == QLatin1String("org.freedesktop.DBus.Properties")
        && message.member() == QLatin1String("Get")) {
        const QString name = message.arguments().value(1).toString();
        QVariant value;
        if (name == QLatin1String("IsStatusNotifierHostRegistered"))
            value = true;
        else if (name == QLatin1String("ProtocolVersion"))
            value = 0;
        else if (name == QLatin1String("RegisteredStatusNotifierItems"))
            value = m_listed;
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(value))));
        return true;
    }
    // False lets QtDBus answer the unknown call with its own error.
    return false;
}

}  // namespace tacta::test
