#include "PrivateSessionBus.h"

#include <gtest/gtest.h>

namespace tacta::test {

PrivateSessionBus::PrivateSessionBus()
{
    m_process.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_process.waitForStarted(5000)) {
        ADD_FAILURE() << "dbus-daemon did not start";
        return;
    }
    QByteArray out;
    while (!out.contains('\n') && m_process.waitForReadyRead(10000))
        out += m_process.readAllStandardOutput();
    m_address = QString::fromUtf8(out.trimmed());
    EXPECT_FALSE(m_address.isEmpty()) << "dbus-daemon gave no address";
}

PrivateSessionBus::~PrivateSessionBus()
{
    for (const QString& name : m_connections)
        QDBusConnection::disconnectFromBus(name);
    m_process.terminate();
    if (!m_process.waitForFinished(3000))
        m_process.kill();
    m_process.waitForFinished(1000);
}

QDBusConnection PrivateSessionBus::connect(const QString& connectionName) const
{
    m_connections << connectionName;
    return QDBusConnection::connectToBus(m_address, connectionName);
}

}  // namespace tacta::test
