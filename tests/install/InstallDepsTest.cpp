// scripts/install-deps.sh on a machine that has everything: a second run
// installs nothing, so it needs neither root nor the network.
#include "support/TempDir.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <grp.h>
#include <unistd.h>

namespace {

struct ScriptRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// As an unprivileged user where the test is root: sudo would need a password
// it cannot get, apt would be refused.
ScriptRun runScript(const QString& script, const QStringList& arguments)
{
    QProcess process;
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

TEST(InstallDeps, ASecondRunInstallsNothingAndNeedsNoRoot)
{
    // A copy anyone may read: the clone may lie where the unprivileged user cannot.
    tacta::test::TempDir folder;
    QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                             | QFile::ExeOther);
    const QString script = folder.file(QStringLiteral("install-deps.sh"));
    ASSERT_TRUE(QFile::copy(qEnvironmentVariable("TACTA_SOURCE_DIR") + QStringLiteral("/scripts/install-deps.sh"), script));
    QFile::setPermissions(script, QFile::ReadOwner | QFile::ReadOther);

    // The tests run after the script has installed everything.
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--no-test-desktops")}}) {
        const ScriptRun run = runScript(script, arguments);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, QByteArray()) << arguments.join(' ').toStdString();
        EXPECT_EQ(run.err, QByteArray()) << arguments.join(' ').toStdString();
    }
    const ScriptRun wrong = runScript(script, {QStringLiteral("--no-desktops")});
    EXPECT_EQ(wrong.exitCode, 2);
    EXPECT_TRUE(wrong.err.contains("unknown option '--no-desktops'")) << wrong.err.toStdString();
}

}  // namespace
