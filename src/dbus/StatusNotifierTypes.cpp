/*
 * Translates the tray and menu structs to and from their D-Bus form, and makes them known to Qt.
 * Each pair of operators handles the fields in one fixed order, which is the wire format: a change
 * on one side, or in the order, changes the signature that peers expect.
 * registerStatusNotifierTypes() has to run before any of these types travels in a message or a
 * variant.
 */
#include "dbus/StatusNotifierTypes.h"

#include <QDBusMetaType>

#include <mutex>

namespace tacta {

// Signature (iiay). At four bytes for each ARGB32 pixel, a 22 by 22 icon carries 22 * 22 * 4 =
// 1936 bytes in `pixels`.
QDBusArgument& operator<<(QDBusArgument& argument, const SniIconPixmap& pixmap)
{
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.pixels;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniIconPixmap& pixmap)
{
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.pixels;
    argument.endStructure();
    return argument;
}

// Signature (sa(iiay)ss); the pixmaps go through the operator for SniIconPixmap one by one.
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip)
{
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.pixmaps << toolTip.title << toolTip.description;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip)
{
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.pixmaps >> toolTip.title >> toolTip.description;
    argument.endStructure();
    return argument;
}

// Signature (ia{sv}av). A child travels as a variant because a D-Bus signature cannot refer to
// itself; a node inside it is written by this same operator, so the tree is sent recursively.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is named up front so that a leaf, which has no children, still sends a
    // properly typed empty "av".
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const QDBusVariant& child : item.children)
        argument << child;
    argument.endArray();
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    // The loop below appends, so children left from an earlier use of `item` must go first.
    item.children.clear();
    argument.beginArray();
    while (!argument.atEnd()) {
        QDBusVariant child;
        // Only one level is read: a nested node stays packed in its variant until the reader
        // extracts it in turn.
        argument >> child;
        item.children.append(child);
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemProperties& item)
{
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}

// Signature (ias): names only, since a removed property has no value to send.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item)
{
    argument.beginStructure();
    argument << item.id << item.names;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item)
{
    argument.beginStructure();
    argument >> item.id >> item.names;
    argument.endStructure();
    return argument;
}

// Signature (isvu); `data` is a QDBusVariant, so it stays a variant on the wire whatever it holds.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event)
{
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event)
{
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

void registerStatusNotifierTypes()
{
    static std::once_flag once;
    // Callers on other threads wait here until the first has finished. The lists are registered
    // along with their elements, as an array's signature is built from that of its element.
    std::call_once(once, [] {
        qDBusRegisterMetaType<SniIconPixmap>();
        qDBusRegisterMetaType<SniIconPixmapList>();
        qDBusRegisterMetaType<SniToolTip>();
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItemProperties>();
        qDBusRegisterMetaType<DBusMenuItemPropertiesList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        // Qt D-Bus finds the types of the adaptors' slots and signals by the
        // names written there: without these, the methods and signals that
        // name a list type are left off the bus.
        qRegisterMetaType<SniIconPixmapList>("tacta::SniIconPixmapList");
        qRegisterMetaType<DBusMenuItemPropertiesList>("tacta::DBusMenuItemPropertiesList");
        qRegisterMetaType<DBusMenuItemKeysList>("tacta::DBusMenuItemKeysList");
        qRegisterMetaType<DBusMenuEventList>("tacta::DBusMenuEventList");
    });
}

}  // namespace tacta
