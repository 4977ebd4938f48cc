/*
 * Answers the calls hosts make on the tray item's object and sends them its change signals. A call
 * enters through handleMessage(), which checks the interface and the caller, notes the caller as a
 * reader and hands the call to handleProperties() or handleMethod(). The first answers from a
 * property map asked of the item each time; the second turns clicks and activation tokens into the
 * item's Qt signals. The readers noted on the way in are the ones announce() sends to, until the
 * bus reports that their names are gone.
 */
#include "dbus/StatusNotifierItemObject.h"

#include "dbus/DBusCaller.h"
#include "dbus/StatusNotifierItem.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace tacta {

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// The inner part of the introspection document: Qt writes the enclosing node element around it.
// The signatures must agree with those that handleProperties() and handleMethod() compare against.
// XAyatanaLabel is listed at all times, though the item may leave it out of properties() while the
// label is empty.
const char kIntrospection[] = R"xml(  <interface name="org.kde.StatusNotifierItem">
    <property name="Category" type="s" access="read"/>
    <property name="Id" type="s" access="read"/>
    <property name="Title" type="s" access="read"/>
    <property name="Status" type="s" access="read"/>
    <property name="WindowId" type="i" access="read"/>
    <property name="IconThemePath" type="s" access="read"/>
    <property name="IconName" type="s" access="read"/>
    <property name="IconPixmap" type="a(iiay)" access="read"/>
    <property name="IconAccessibleDesc" type="s" access="read"/>
    <property name="OverlayIconName" type="s" access="read"/>
    <property name="OverlayIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionIconName" type="s" access="read"/>
    <property name="AttentionIconPixmap" type="a(iiay)" access="read"/>
    <property name="AttentionMovieName" type="s" access="read"/>
    <property name="ToolTip" type="(sa(iiay)ss)" access="read"/>
    <property name="ItemIsMenu" type="b" access="read"/>
    <property name="Menu" type="o" access="read"/>
    <property name="XAyatanaLabel" type="s" access="read"/>
    <property name="XAyatanaLabelGuide" type="s" access="read"/>
    <property name="XAyatanaOrderingIndex" type="u" access="read"/>
    <method name="Activate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="SecondaryActivate"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="XAyatanaSecondaryActivate"><arg name="timestamp" type="u" direction="in"/></method>
    <method name="ContextMenu"><arg name="x" type="i" direction="in"/><arg name="y" type="i" direction="in"/></method>
    <method name="Scroll"><arg name="delta" type="i" direction="in"/><arg name="orientation" type="s" direction="in"/></method>
    <method name="ProvideXdgActivationToken"><arg name="token" type="s" direction="in"/></method>
    <signal name="NewTitle"/>
    <signal name="NewIcon"/>
    <signal name="NewAttentionIcon"/>
    <signal name="NewOverlayIcon"/>
    <signal name="NewToolTip"/>
    <signal name="NewStatus"><arg name="status" type="s"/></signal>
    <signal name="XAyatanaNewLabel"><arg name="label" type="s"/><arg name="guide" type="s"/></signal>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg name="interface" type="s" direction="in"/><arg name="name" type="s" direction="in"/><arg name="value" type="v" direction="out"/></method>
    <method name="GetAll"><arg name="interface" type="s" direction="in"/><arg name="values" type="a{sv}" direction="out"/></method>
    <method name="Set"><arg name="interface" type="s" direction="in"/><arg name="name" type="s" direction="in"/><arg name="value" type="v" direction="in"/></method>
    <signal name="PropertiesChanged"><arg name="interface" type="s"/><arg name="changed" type="a{sv}"/><arg name="invalidated" type="as"/></signal>
  </interface>
)xml";

// Callers check for the signature "ii" first, since a missing or non-numeric argument would
// quietly turn into 0.
QPoint pointOf(const QDBusMessage& message)
{
    return QPoint(message.arguments().value(0).toInt(), message.arguments().value(1).toInt());
}

}  // namespace

// The item is the parent and so deletes this object. `bus` is moved into m_bus, so the watcher
// must be built from m_bus, which is declared, and therefore initialised, before it.
StatusNotifierItemObject::StatusNotifierItemObject(StatusNotifierItem& item, QDBusConnection bus)
    : QDBusVirtualObject(&item),
      m_item(item),
      m_bus(std::move(bus)),
      m_readerWatcher(new QDBusServiceWatcher(QString(), m_bus, QDBusServiceWatcher::WatchForUnregistration, this))
{
    // The names are unique connection names such as :1.42, which the bus does not hand out again,
    // so a reader that left can be forgotten for good. A restarted host has a new name and is
    // noted at its first call.
    connect(m_readerWatcher, &QDBusServiceWatcher::serviceUnregistered, this, [this](const QString& name) {
        m_readers.remove(name);
        m_readerWatcher->removeWatchedService(name);
    });
}

StatusNotifierItemObject::~StatusNotifierItemObject() = default;

QString StatusNotifierItemObject::introspect(const QString&) const
{
    return QString::fromLatin1(kIntrospection);
}

bool StatusNotifierItemObject::handleMessage(const QDBusMessage& message, const QDBusConnection& connection)
{
    if (message.type() != QDBusMessage::MethodCallMessage)
        return false;
    const QString interface = message.interface();
    // False leaves the message to Qt, which answers introspection with the text from introspect().
    // A call may also name no interface; it is then taken as one to the item, so a Get sent that
    // way ends in UnknownMethod.
    if (interface != kPropertiesInterface && interface != kInterface && !interface.isEmpty())
        return false;
    // True here means "dealt with", so Qt does not go on to handle the message. The check stands
    // before the reader is noted: a caller that is turned away gets no change signals.
    if (!admitCaller(message, connection))
        return true;
    // A caller of this user that reads or clicks the item is a host: it hears the changes.
    const QString caller = message.service();
    // One watch for each name, however often the host calls.
    if (!m_readers.contains(caller)) {
        m_readers.insert(caller);
        m_readerWatcher->addWatchedService(caller);
    }
    if (interface == kPropertiesInterface)
        return handleProperties(message, connection);
    return handleMethod(message, connection);
}

bool StatusNotifierItemObject::handleProperties(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QVariantList args = message.arguments();
    const QString member = message.member();
    const QString interface = args.value(0).toString();
    const bool ours = interface.isEmpty() || interface == kInterface;
    if (member == QLatin1String("Get") && message.signature() == QLatin1String("ss")) {
        // Kept in a local, because `found` points into this map until the reply is built.
        const QVariantMap properties = m_item.properties();
        const auto found = properties.constFind(args.value(1).toString());
        if (!ours || found == properties.cend()) {
            connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty"),
                                                     QStringLiteral("No such property")));
            return true;
        }
        // Get is declared to return a variant, so the value is wrapped: a title goes out as "v"
        // holding "s", not as a bare "s". GetAll needs no wrapping, as a QVariantMap is sent as
        // a{sv} already.
        connection.send(message.createReply(QVariant::fromValue(QDBusVariant(found.value()))));
        return true;
    }
    if (member == QLatin1String("GetAll") && message.signature() == QLatin1String("s")) {
        if (!ours) {
            connection.send(message.createErrorReply(QDBusError::UnknownInterface, QStringLiteral("No such interface")));
            return true;
        }
        connection.send(message.createReply(m_item.properties()));
        return true;
    }
    // Refused whichever property or interface is named, known or not.
    if (member == QLatin1String("Set") && message.signature() == QLatin1String("ssv")) {
        connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.PropertyReadOnly"),
                                                 QStringLiteral("The item's properties are read-only")));
        return true;
    }
    // A known name with another signature ends here too, such as Get with a single argument.
    connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method")));
    return true;
}

bool StatusNotifierItemObject::handleMethod(const QDBusMessage& message, const QDBusConnection& connection)
{
    const QString member = message.member();
    const QString signature = message.signature();
    if ((member == QLatin1String("Activate") || member == QLatin1String("SecondaryActivate")
         || member == QLatin1String("ContextMenu"))
        && signature == QLatin1String("ii")) {
        // Answered before the signal is emitted, so that the host's call does not wait for the
        // connected slots.
        connection.send(message.createReply());
        // Hosts draw the exported menu themselves: ContextMenu needs nothing.
        if (member == QLatin1String("Activate"))
            Q_EMIT m_item.activated(pointOf(message));
        else if (member == QLatin1String("SecondaryActivate"))
            Q_EMIT m_item.secondaryActivated(pointOf(message));
        return true;
    }
    if (member == QLatin1String("XAyatanaSecondaryActivate") && signature == QLatin1String("u")) {
        // A middle click, by hosts that know no point on the screen.
        connection.send(message.createReply());
        // QPoint() is (0, 0), the item's value for a place the host does not know.
        Q_EMIT m_item.secondaryActivated(QPoint());
        return true;
    }
    // Scrolling does nothing, but it is answered so that the host gets no error for it.
    if (member == QLatin1String("Scroll") && signature == QLatin1String("is")) {
        connection.send(message.createReply());
        return true;
    }
    if (member == QLatin1String("ProvideXdgActivationToken") && signature == QLatin1String("s")) {
        connection.send(message.createReply());
        // The token is for the next activation, so a host has to send it ahead of Activate.
        Q_EMIT m_item.activationTokenProvided(message.arguments().value(0).toString());
        return true;
    }
    connection.send(message.createErrorReply(QDBusError::UnknownMethod, QStringLiteral("No such method")));
    return true;
}

// A host that has not called yet is not in the set and misses nothing: its first read gives the
// current values. With no readers, nothing is sent. `name` should be one of the signals in
// kIntrospection.
void StatusNotifierItemObject::announce(const QString& name, const QVariantList& arguments)
{
    for (const QString& reader : std::as_const(m_readers)) {
        QDBusMessage signal = QDBusMessage::createTargetedSignal(reader, StatusNotifierItem::kItemPath, kInterface, name);
        signal.setArguments(arguments);
        m_bus.send(signal);
    }
}

}  // namespace tacta
