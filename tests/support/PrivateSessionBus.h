#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace tacta::test {

// A private D-Bus session bus for one test, ended with it.
class PrivateSessionBus {
public:
    // Who may connect: this user only, or any user (a compositor a root test
    // runs as a user of its own, and its tray).
    enum class Users { Own, Any };
    explicit PrivateSessionBus(Users users = Users::Own);
    ~PrivateSessionBus();
    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    // A new connection of this process to the bus, under its own name.
    QDBusConnection connect(const QString& connectionName) const;

private:
    QTemporaryDir m_config;
    QProcess m_process;
    QString m_address;
    mutable QStringList m_connections;
};

}  // namespace tacta::test
