#include "BusProgram.h"

#include "PrivateSessionBus.h"

#include <QProcessEnvironment>
#include <QTest>

namespace tacta::test {

BusProgram::BusProgram(const PrivateSessionBus& bus, const QString& script, User user)
{
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    process.setProcessEnvironment(env);
    const QStringList python = {QStringLiteral("/usr/bin/python3"), QStringLiteral("-u"), QStringLiteral("-c"), script};
    if (user == User::Another)
        process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                                             QStringLiteral("--clear-groups")}
                                                     + python);
    else
        process.start(python.first(), python.mid(1));
}

BusProgram::~BusProgram()
{
    process.kill();
    process.waitForFinished(10000);
}

bool BusProgram::said(const QString& text)
{
    return QTest::qWaitFor(
               [&] {
                   output += QString::fromUtf8(process.readAll());
                   return output.contains(text) || process.state() == QProcess::NotRunning;
               },
               60000)
           && output.contains(text);
}

QString BusProgram::everything()
{
    process.waitForReadyRead(100);
    output += QString::fromUtf8(process.readAll());
    return output;
}

}  // namespace tacta::test
