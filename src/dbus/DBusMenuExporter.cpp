/*
 * Serves a menu one level deep over D-Bus. The exporter holds the items and a revision number,
 * while its child adaptor is the face on the bus and asks for the caller check before it passes on
 * a request. Changes go the other way: the exporter's signals are relayed by the adaptor's.
 */
#include "dbus/DBusMenuExporter.h"

#include "dbus/DBusCaller.h"

namespace tacta {

DBusMenuExporter::DBusMenuExporter(QObject* parent) : QObject(parent)
{
    registerStatusNotifierTypes();
    // Qt finds adaptors among an object's children, so the parent link both exposes this one and
    // frees it.
    new DBusMenuAdaptor(this);
}

bool DBusMenuExporter::admitsCaller() const
{
    // Qt sets the call context on the exported object rather than on its adaptor, so the check has
    // to use the exporter.
    return admitCaller(*this);
}

bool DBusMenuExporter::exportOn(QDBusConnection bus, const QString& path)
{
    // Exports adaptors only, which keeps the exporter's own signals and methods off the bus. Gives
    // false when the path cannot be registered, for instance because it is taken.
    return bus.registerObject(path, this, QDBusConnection::ExportAdaptors);
}

void DBusMenuExporter::setItems(const QList<Item>& items)
{
    m_items = items;
    // Raised before the signal, so a client that fetches the layout in answer sees the announced
    // revision. Parent 0 means the whole menu changed.
    ++m_revision;
    Q_EMIT layoutUpdated(m_revision, 0);
}

void DBusMenuExporter::setChecked(int id, bool checked)
{
    // A new tick mark is a property change, not a layout change, so the revision stays as it is
    // and an unchanged state sends nothing.
    for (Item& item : m_items) {
        if (item.id != id || item.checked == checked)
            continue;
        item.checked = checked;
        Q_EMIT itemsPropertiesUpdated({{id, itemProperties(item, {QStringLiteral("toggle-state")})}}, {});
    }
}

const DBusMenuExporter::Item* DBusMenuExporter::find(int id) const
{
    for (const Item& item : m_items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Builds the full map first, then filters it. Values at the protocol's default are left out, so an
// enabled item has no "enabled" entry. A label "a_b" is sent as "a__b". An empty name list means
// all properties, and names the item lacks are dropped.
QVariantMap DBusMenuExporter::itemProperties(const Item& item, const QStringList& names) const
{
    QVariantMap all;
    if (item.separator) {
        all.insert(QStringLiteral("type"), QStringLiteral("separator"));
    } else {
        // A single underscore would mark a mnemonic.
        all.insert(QStringLiteral("label"), QString(item.label).replace(u'_', QStringLiteral("__")));
        if (!item.enabled)
            all.insert(QStringLiteral("enabled"), false);
        if (item.checkable) {
            all.insert(QStringLiteral("toggle-type"), QStringLiteral("checkmark"));
            all.insert(QStringLiteral("toggle-state"), item.checked ? 1 : 0);
        }
    }
    if (names.isEmpty())
        return all;
    QVariantMap chosen;
    for (const QString& name : names)
        if (all.contains(name))
            chosen.insert(name, all.value(name));
    return chosen;
}

uint DBusMenuExporter::layout(int parentId, int depth, const QStringList& names, DBusMenuLayoutItem& out) const
{
    out = {};
    out.id = parentId;
    // Id 0 is the root. An unknown id still yields an entry with that id, but without properties.
    if (parentId != 0) {
        // Items have no children of their own.
        if (const Item* item = find(parentId))
            out.properties = itemProperties(*item, names);
        return m_revision;
    }
    out.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
    // Depth 0 asks for the root alone. Any other depth, including -1 for no limit, lists all
    // items, since there is no second level to cut off.
    if (depth == 0)
        return m_revision;
    for (const Item& item : m_items) {
        DBusMenuLayoutItem child;
        child.id = item.id;
        child.properties = itemProperties(item, names);
        out.children.append(QDBusVariant(QVariant::fromValue(child)));
    }
    return m_revision;
}

DBusMenuItemPropertiesList DBusMenuExporter::groupProperties(const QList<int>& ids, const QStringList& names) const
{
    DBusMenuItemPropertiesList result;
    // Walking the items rather than the ids keeps menu order, skips unknown ids and answers a
    // repeated id once.
    for (const Item& item : m_items)
        if (ids.isEmpty() || ids.contains(item.id))
            result.append({item.id, itemProperties(item, names)});
    return result;
}

QVariant DBusMenuExporter::itemProperty(int id, const QString& name) const
{
    const Item* item = find(id);
    // Invalid for an unknown id, and also for a property left out as default, such as "enabled" on
    // an enabled item.
    return item ? itemProperties(*item, {}).value(name) : QVariant();
}

bool DBusMenuExporter::event(int id, const QString& eventId)
{
    const Item* item = find(id);
    if (!item)
        return false;
    // Checked again here because a client may still show an older state of the item. The result
    // says only that the id exists, so an ignored click also returns true.
    if (eventId == QLatin1String("clicked") && !item->separator && item->enabled)
        Q_EMIT triggered(id);
    return true;
}

DBusMenuAdaptor::DBusMenuAdaptor(DBusMenuExporter* menu) : QDBusAbstractAdaptor(menu), m_menu(menu)
{
    connect(menu, &DBusMenuExporter::layoutUpdated, this, &DBusMenuAdaptor::LayoutUpdated);
    connect(menu, &DBusMenuExporter::itemsPropertiesUpdated, this, &DBusMenuAdaptor::ItemsPropertiesUpdated);
}

uint DBusMenuAdaptor::GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                                DBusMenuLayoutItem& layout)
{
    // The refused caller never sees this 0: the check has already answered with an error.
    if (!m_menu->admitsCaller())
        return 0;
    return m_menu->layout(parentId, recursionDepth, propertyNames, layout);
}

DBusMenuItemPropertiesList DBusMenuAdaptor::GetGroupProperties(const QList<int>& ids,
                                                               const QStringList& propertyNames)
{
    if (!m_menu->admitsCaller())
        return {};
    return m_menu->groupProperties(ids, propertyNames);
}

QDBusVariant DBusMenuAdaptor::GetProperty(int id, const QString& name)
{
    if (!m_menu->admitsCaller())
        return {};
    return QDBusVariant(m_menu->itemProperty(id, name));
}

void DBusMenuAdaptor::Event(int id, const QString& eventId, const QDBusVariant&, uint)
{
    if (m_menu->admitsCaller())
        m_menu->event(id, eventId);
}

QList<int> DBusMenuAdaptor::EventGroup(const DBusMenuEventList& events)
{
    QList<int> unknown;
    if (!m_menu->admitsCaller())
        return unknown;
    // Unknown ids do not stop the rest: with items 1 and 2, events for 1, 7 and 2 handle 1 and 2
    // and return 7.
    for (const DBusMenuEvent& event : events)
        if (!m_menu->event(event.id, event.eventId))
            unknown.append(event.id);
    return unknown;
}

bool DBusMenuAdaptor::AboutToShow(int)
{
    // The menu never needs an update before it shows; only the refusal of
    // another user's call is left to do.
    m_menu->admitsCaller();
    return false;
}

QList<int> DBusMenuAdaptor::AboutToShowGroup(const QList<int>&, QList<int>& idErrors)
{
    idErrors.clear();
    m_menu->admitsCaller();
    return {};
}

}  // namespace tacta
