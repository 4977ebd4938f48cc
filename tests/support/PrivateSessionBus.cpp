/*
 * Runs a dbus-daemon as a child process and learns its address from the first line it prints. A
 * failure on the way is reported to the running test and leaves `m_address` empty, which is how
 * isRunning() tells. Connections are made by name, and the names are kept so the destructor can
 * close them before it ends the daemon.
 */
#include "PrivateSessionBus.h"

#include "ChildProcess.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tacta::test {

namespace {

// The session bus's own configuration, except that every user may connect.
constexpr char kAnyUserConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

PrivateSessionBus::PrivateSessionBus(Users users)
{
    // `--nofork` keeps the daemon itself as our child, so stopping the child stops the bus. The
    // address goes to descriptor 1, the output read below.
    QStringList arguments{QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
    if (users == Users::Any) {
        QFile config(m_config.filePath(QStringLiteral("bus.conf")));
        // The size less one leaves out the string's terminating NUL.
        if (!config.open(QIODevice::WriteOnly) || config.write(kAnyUserConfig) != qint64(sizeof kAnyUserConfig - 1)) {
            ADD_FAILURE() << "could not write the bus configuration";
            return;
        }
        arguments.replace(0, QStringLiteral("--config-file=") + config.fileName());
    }
    if (!startChild(m_process, QStringLiteral("dbus-daemon"), arguments)) {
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
    // Qt keeps named connections for the whole process, so one left open would outlive this bus
    // under its name.
    m_connections << connectionName;
    return QDBusConnection::connectToBus(m_address, connectionName);
}

}  // namespace tacta::test
