#pragma once

#include "dbus/StatusNotifierTypes.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>

namespace tacta {

// A flat menu published as com.canonical.dbusmenu, for the tray host to draw
// as the tray icon's context menu. Main thread.
class DBusMenuExporter : public QObject, protected QDBusContext {
    Q_OBJECT
public:
    struct Item {
        int id = 0;  // above 0; 0 is the root
        QString label;
        bool separator = false;
        bool checkable = false;
        bool checked = false;
        bool enabled = true;
    };

    explicit DBusMenuExporter(QObject* parent = nullptr);

    // Publishes the menu at `path`; false when the path is taken.
    bool exportOn(QDBusConnection bus, const QString& path);

    void setItems(const QList<Item>& items);
    void setChecked(int id, bool checked);
    const QList<Item>& items() const { return m_items; }

    // The D-Bus side (called by the adaptor). Inside a call: whether its
    // caller may be served; a refused call is answered already.
    bool admitsCaller() const;
    uint layout(int parentId, int depth, const QStringList& names, DBusMenuLayoutItem& out) const;
    DBusMenuItemPropertiesList groupProperties(const QList<int>& ids, const QStringList& names) const;
    QVariant itemProperty(int id, const QString& name) const;
    bool event(int id, const QString& eventId);
    uint revision() const { return m_revision; }

Q_SIGNALS:
    // A click on an item the host drew.
    void triggered(int id);
    void layoutUpdated(uint revision, int parent);
    void itemsPropertiesUpdated(const DBusMenuItemPropertiesList& updated, const DBusMenuItemKeysList& removed);

private:
    QVariantMap itemProperties(const Item& item, const QStringList& names) const;
    const Item* find(int id) const;

    QList<Item> m_items;
    uint m_revision = 1;
};

// The com.canonical.dbusmenu interface of a DBusMenuExporter.
class DBusMenuAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    explicit DBusMenuAdaptor(DBusMenuExporter* menu);

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }

public Q_SLOTS:
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames, tacta::DBusMenuLayoutItem& layout);
    tacta::DBusMenuItemPropertiesList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames);
    QDBusVariant GetProperty(int id, const QString& name);
    void Event(int id, const QString& eventId, const QDBusVariant& data, uint timestamp);
    QList<int> EventGroup(const tacta::DBusMenuEventList& events);
    bool AboutToShow(int id);
    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors);

Q_SIGNALS:
    void ItemsPropertiesUpdated(const tacta::DBusMenuItemPropertiesList& updatedProps,
                                const tacta::DBusMenuItemKeysList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    DBusMenuExporter* m_menu;
};

}  // namespace tacta
