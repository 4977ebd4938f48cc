#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QSet>
#include <QVariantList>

class QDBusServiceWatcher;

namespace tacta {

class StatusNotifierItem;

// The item's object on the bus, written out by hand so that every message,
// property reads included, is checked for its caller: the properties tell
// the state and today's count, and the bus may admit other users. Change
// signals go only to the callers of this user that read the item (the
// hosts), never to the whole bus. Main thread.
class StatusNotifierItemObject : public QDBusVirtualObject {
    Q_OBJECT
public:
    static inline const QString kInterface = QStringLiteral("org.kde.StatusNotifierItem");

    StatusNotifierItemObject(StatusNotifierItem& item, QDBusConnection bus);
    ~StatusNotifierItemObject() override;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

    // Sends the item's signal `name` to each host that has read the item.
    void announce(const QString& name, const QVariantList& arguments = {});
    QStringList readers() const { return QStringList(m_readers.cbegin(), m_readers.cend()); }

private:
    bool handleProperties(const QDBusMessage& message, const QDBusConnection& connection);
    bool handleMethod(const QDBusMessage& message, const QDBusConnection& connection);

    StatusNotifierItem& m_item;
    QDBusConnection m_bus;
    QDBusServiceWatcher* m_readerWatcher;
    QSet<QString> m_readers;
};

}  // namespace tacta
