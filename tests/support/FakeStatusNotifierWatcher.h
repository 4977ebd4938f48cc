#pragma once

#include <QDBusConnection>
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
    QStringList m_registrations;
    QString m_lastService;
};

}  // namespace tacta::test
