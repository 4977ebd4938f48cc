#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

namespace tacta::test {

// A StatusNotifierWatcher as a desktop's tray runs it, on a bus of the test:
// it takes the name org.kde.StatusNotifierWatcher, records every item that
// registers (with the bus name of the caller) and can refuse registrations.
class FakeStatusNotifierWatcher : public QDBusVirtualObject {
    Q_OBJECT
public:
    explicit FakeStatusNotifierWatcher(QDBusConnection bus);
    ~FakeStatusNotifierWatcher() override;

    // Takes the watcher's name and object; false when it cannot.
    bool start();
    // Gives the name up, as when the desktop's tray quits.
    void stop();

    // Drops the last item registered, as a host that cannot use it does: out
    // of the list, announced with StatusNotifierItemUnregistered unless `silently`.
    void dropLastItem(bool silently = false);

    // Registrations answer with an error from now on.
    void setRefusing(bool refusing) { m_refusing = refusing; }
    // Registrations get no answer from now on, as from a watcher busy
    // starting: they wait in heldItems() until answered or taken.
    void setHolding(bool holding) { m_holding = holding; }
    // The bus names held registrations named, in order.
    QStringList heldItems() const;
    // Answers the held registrations now, taking their items.
    void answerHeld();
    // Takes a held item without answering (its caller gave up waiting): it is
    // listed, and announced with StatusNotifierItemRegistered when `announced`.
    void takeHeld(const QString& service, bool announced);

    // "<service> from <sender>" for each registration, in order.
    const QStringList& registrations() const { return m_registrations; }
    // The bus name a registration named (the last one).
    QString lastService() const { return m_lastService; }

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

Q_SIGNALS:
    void itemRegistered(const QString& service);

private:
    QDBusConnection m_bus;
    bool m_running = false;
    bool m_refusing = false;
    bool m_holding = false;
    QList<QDBusMessage> m_held;
    QStringList m_listed;
    QStringList m_registrations;
    QString m_lastService;
};

}  // namespace tacta::test
