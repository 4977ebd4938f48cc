#pragma once

#include "support/TempDir.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <grp.h>
#include <unistd.h>

namespace tacta::test {

struct ScriptRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// scripts/`name` of the source tree, copied alone into a folder of its own
// that anyone may read: the clone may lie where the unprivileged user cannot,
// and nothing beside the copy is there to use. path() is empty when the copy failed.
class ScriptCopy {
public:
    explicit ScriptCopy(const QString& name)
    {
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadOther | QFile::ExeOther);
        const QString copy = m_folder.file(name);
        if (QFile::copy(qEnvironmentVariable("TACTA_SOURCE_DIR") + QStringLiteral("/scripts/") + name, copy)
            && QFile::setPermissions(copy, QFile::ReadOwner | QFile::ReadOther))
            m_path = copy;
    }
    const QString& path() const { return m_path; }

private:
    TempDir m_folder;
    QString m_path;
};

// As an unprivileged user where the test is root: sudo would need a password
// it cannot get, apt would be refused.
inline ScriptRun runScript(const QString& script, const QStringList& arguments,
                           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setChildProcessModifier([] {
        if (::geteuid() == 0) {
            const gid_t nogroup = 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(nogroup) != 0 || ::setuid(65534) != 0)
                ::_exit(125);
        }
    });
    process.start(QStringLiteral("bash"), QStringList{script} + arguments);
    process.closeWriteChannel();
    ScriptRun run;
    if (!process.waitForFinished(120000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

}  // namespace tacta::test
