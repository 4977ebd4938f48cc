#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>

namespace tacta::test {

// A private D-Bus session bus for one test, ended with it.
class PrivateSessionBus {
public:
    PrivateSessionBus();
    ~PrivateSessionBus();
    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    // A new connection of this process to the bus, under its own name.
    QDBusConnection connect(const QString& connectionName) const;

private:
    QProcess m_process;
    QString m_address;
    mutable QStringList m_connections;
};

}  // namespace tacta::test
