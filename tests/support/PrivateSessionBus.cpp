#include "PrivateSessionBus.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>

namespace tacta::test {

PrivateSessionBus::PrivateSessionBus()
{
    if (!startChild(m_process, QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")})) {
        ADD_FAILURE() << "dbus-daemon did not start";
        return;
    }
    m_address = QString::fromUtf8(readFirstLine(m_process));
    EXPECT_FALSE(m_address.isEmpty()) << "dbus-daemon gave no address";
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString& name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    stopChild(m_process);
}

QDBusConnection PrivateSessionBus::connect(const QString& connectionName) const
{
    m_connections << connectionName;
    return QDBusConnection::connectToBus(m_address, connectionName);
}

}  // namespace tacta::test
