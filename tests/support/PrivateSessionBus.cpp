#include "PrivateSessionBus.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>

namespace tacta::test {

namespace {

// A session bus that lets others in. Its socket lies in /tmp, where other
// users reach it.
QByteArray openConfig(PrivateSessionBus::Admits admits)
{
    const bool anonymous = admits == PrivateSessionBus::Admits::Anonymous;
    return QByteArray(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
)") + (anonymous ? "  <auth>ANONYMOUS</auth>\n  <allow_anonymous/>\n" : "  <auth>EXTERNAL</auth>\n")
           + R"(  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
}

}  // namespace

PrivateSessionBus::PrivateSessionBus(Admits admits)
{
    QStringList arguments{QStringLiteral("--nofork"), QStringLiteral("--print-address=1")};
    if (admits == Admits::ThisUser) {
        arguments.prepend(QStringLiteral("--session"));
    } else {
        const QByteArray config = openConfig(admits);
        if (!m_config.open() || m_config.write(config) != config.size() || !m_config.flush()) {
            ADD_FAILURE() << "could not write the bus configuration";
            return;
        }
        arguments.prepend(QStringLiteral("--config-file=") + m_config.fileName());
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
    m_connections << connectionName;
    return QDBusConnection::connectToBus(m_address, connectionName);
}

}  // namespace tacta::test
