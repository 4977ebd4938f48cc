#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QVariantList>
#include <QString>
#include <QTemporaryFile>

namespace tacta::test {

// A private D-Bus session bus for one test, ended with it.
class PrivateSessionBus {
public:
    // Who may connect: this user only (a session bus as desktops run it), or
    // a bus that lets others in, to show that strangers are refused.
    enum class Admits {
        ThisUser,
        AnyUser,    // every user, each known by the bus
        Anonymous,  // anyone, and the bus knows no user for any caller
    };

    explicit PrivateSessionBus(Admits admits = Admits::ThisUser);
    ~PrivateSessionBus();
    bool isRunning() const { return !m_address.isEmpty(); }
    const QString& address() const { return m_address; }
    // A new connection of this process to the bus, under its own name.
    QDBusConnection connect(const QString& connectionName) const;

private:
    QProcess m_process;
    QTemporaryFile m_config;
    QString m_address;
    mutable QStringList m_connections;
};

// A method call through `connection` that keeps this process's event loop
// running while it waits, for a peer that lives in this same process.
inline QDBusMessage callInProcessPeer(QDBusConnection& connection, const QString& service, const QString& path,
                                      const QString& interface, const QString& method, const QVariantList& args)
{
    QDBusMessage call = QDBusMessage::createMethodCall(service, path, interface, method);
    call.setArguments(args);
    return connection.call(call, QDBus::BlockWithGui);
}

}  // namespace tacta::test
