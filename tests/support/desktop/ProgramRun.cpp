/*
 * Runs the program in one blocking call and gathers its exit code, both outputs and the time it
 * took. changedEnvironment() can derive the environment for such a run from a copy, leaving the
 * caller's own as it was.
 */
#include "ProgramRun.h"

#include "TactaProcess.h"

#include <QElapsedTimer>
#include <QProcess>

namespace tacta::test {

ProgramAnswer runProgram(const QStringList& arguments, const QProcessEnvironment& environment,
                         std::chrono::milliseconds timeout)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    process.start(TactaProcess::executable(), arguments);
    ProgramAnswer answer;
    const bool ended = process.waitForFinished(int(timeout.count()));
    // Read before the kill below, so a run that times out counts about `timeout` without the wait
    // for its forced end; exitCode then keeps its -1.
    answer.took = std::chrono::milliseconds(clock.elapsed());
    if (!ended) {
        process.kill();
        process.waitForFinished();
    } else {
        answer.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    }
    answer.out = QString::fromUtf8(process.readAllStandardOutput());
    answer.err = QString::fromUtf8(process.readAllStandardError());
    return answer;
}

QProcessEnvironment changedEnvironment(QProcessEnvironment environment,
                                       const QList<std::pair<QString, QString>>& changes)
{
    for (const auto& [name, value] : changes) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    return environment;
}

}  // namespace tacta::test
