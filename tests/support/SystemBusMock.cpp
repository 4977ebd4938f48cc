/*
 * Runs a dbusmock process against a private bus that stands in for the system bus, from
 * construction to destruction.
 */
#include "SystemBusMock.h"

#include "PrivateSessionBus.h"

#include <QDBusConnectionInterface>
#include <QProcessEnvironment>
#include <QTest>

namespace tacta::test {

SystemBusMock::SystemBusMock(const PrivateSessionBus& bus, const QDBusConnection& control, const QString& service,
                             const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // libdbus clients take the system bus from this variable, so the mock never claims names on
    // the machine's own.
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), bus.address());
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The distribution's python3, which has dbusmock.
    m_process.start(QStringLiteral("/usr/bin/python3"),
                    QStringList{QStringLiteral("-m"), QStringLiteral("dbusmock"), QStringLiteral("--system")} + arguments);
    // Polls up to 10 seconds; a timeout just leaves m_ready false.
    m_ready = QTest::qWaitFor([&] { return control.interface()->isServiceRegistered(service).value(); }, 10000);
}

SystemBusMock::~SystemBusMock()
{
    m_process.kill();
    m_process.waitForFinished();
}

}  // namespace tacta::test
