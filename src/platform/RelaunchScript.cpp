/*
 * Builds and starts a detached shell script that swaps one running copy for another.
 */
#include "platform/RelaunchScript.h"

#include <QProcess>

namespace tacta {

QString relaunchScript()
{
    return QStringLiteral(
               "i=0; while /bin/kill -0 \"$1\" 2>/dev/null && [ $i -lt 100 ]; do /bin/sleep 0.1; i=$((i+1)); done\n"
               "\"$0\" %1 \"$1\" </dev/null &\n"
               "if [ -n \"$2\" ]; then /usr/bin/gio mount -u \"$2\" >/dev/null 2>&1; fi")
        .arg(kReplacePidOption);
}

QStringList relaunchArguments(const QString& executable, qint64 oldPid, const std::optional<QString>& volume)
{
    // With -c, sh takes the first argument after the script as $0, so the executable lands there,
    // the pid in $1 and the volume in $2; an empty volume skips the unmount.
    return {QStringLiteral("-c"), relaunchScript(), executable, QString::number(oldPid), volume.value_or(QString())};
}

bool startRelaunchScript(const QString& executable, qint64 oldPid, const std::optional<QString>& volume)
{
    return QProcess::startDetached(QStringLiteral("/bin/sh"), relaunchArguments(executable, oldPid, volume));
}

}  // namespace tacta
