/*
 * Starts, reads from and ends helper processes with blocking waits that all have a time limit, so
 * a stuck child cannot hang the test.
 */
#include "ChildProcess.h"

#include <csignal>

#include <sys/prctl.h>

namespace tacta::test {

bool startChild(QProcess& process, const QString& program, const QStringList& arguments)
{
    // Runs in the child between fork and exec; the death signal it sets survives the exec into the
    // program.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    process.start(program, arguments);
    return process.waitForStarted(5000);
}

QByteArray readFirstLine(QProcess& process)
{
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(10000))
        out += process.readAllStandardOutput();
    return out.trimmed();
}

void stopChild(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(3000))
        process.kill();
    process.waitForFinished(1000);
}

}  // namespace tacta::test
