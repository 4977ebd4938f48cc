#include "XvfbServer.h"

#include "ChildProcess.h"

#include <QProcessEnvironment>

namespace tacta::test {

XvfbServer::XvfbServer(const QSize& screen)
{
    // -displayfd 1: the server picks a free display and prints its number.
    // -noreset: a desktop always has clients; without it the server resets
    // whenever its last client leaves and refuses the next one meanwhile.
    if (!startChild(m_process, QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), QStringLiteral("-nolisten"),
                     QStringLiteral("tcp")}))
        return;
    bool ok = false;
    const int number = readFirstLine(m_process).toInt(&ok);
    if (ok)
        m_display = QStringLiteral(":%1").arg(number);
}

XvfbServer::~XvfbServer()
{
    stop();
}

void XvfbServer::stop()
{
    stopChild(m_process);
    m_display.clear();
}

bool XvfbServer::xdotool(const QStringList& args) const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("xdotool"), args);
    return tool.waitForFinished(10000) && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString XvfbServer::query(const QString& program, const QStringList& args) const
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    tool.setProcessEnvironment(env);
    tool.start(program, args);
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

}  // namespace tacta::test
