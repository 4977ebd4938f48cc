// scripts/install-deps.sh on a machine that has everything: a second run
// installs nothing, so it needs neither root nor the network; and, with
// dpkg-query, sudo and apt-get stood in for, what it installs when some are
// missing.
#include "ScriptRun.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

using tacta::test::ScriptRun;
using tacta::test::runScript;

constexpr auto kEveryone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                          | QFile::WriteOther;

void writeProgram(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/bash\n" + text);
    file.close();
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
}

TEST(InstallDeps, ASecondRunInstallsNothingAndNeedsNoRoot)
{
    // A copy anyone may read: the clone may lie where the unprivileged user cannot.
    const tacta::test::ScriptCopy copy(QStringLiteral("install-deps.sh"));
    const QString& script = copy.path();
    ASSERT_FALSE(script.isEmpty());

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

// dpkg knows every package as installed but three: one held (still
// installed), one removed with its configuration left, one it never heard of
// (named on standard error, and its status is 1, as dpkg-query's own).
TEST(InstallDeps, InstallsExactlyThePackagesNotInstalled)
{
    const tacta::test::ScriptCopy copy(QStringLiteral("install-deps.sh"));
    const QString& script = copy.path();
    ASSERT_FALSE(script.isEmpty());
    // The stand-ins and apt's log, where the unprivileged user runs and writes.
    tacta::test::TempDir folder;
    QFile::setPermissions(folder.path(), kEveryone);
    const QString bin = folder.file(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    QFile::setPermissions(bin, kEveryone);
    const QString log = folder.file(QStringLiteral("apt.log"));
    writeProgram(bin + "/dpkg-query", R"(shift 2
status=0
for p in "$@"; do
  case $p in
    cmake) echo "$p hold ok installed" ;;
    zstd) echo "$p deinstall ok config-files" ;;
    xvfb) echo "dpkg-query: no packages found matching $p" >&2; status=1 ;;
    *) echo "$p install ok installed" ;;
  esac
done
exit $status
)");
    writeProgram(bin + "/sudo", "\"$@\"\n");
    writeProgram(bin + "/apt-get", "echo \"$*\" >> " + log.toUtf8() + "\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("PATH"), bin + ":" + environment.value(QStringLiteral("PATH")));

    const ScriptRun run = runScript(script, {QStringLiteral("--no-test-desktops")}, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Installing: xvfb zstd\n")) << run.out.toStdString();
    QFile apt(log);
    ASSERT_TRUE(apt.open(QIODevice::ReadOnly));
    EXPECT_EQ(apt.readAll().toStdString(), "update -q\ninstall -y -q --no-install-recommends xvfb zstd\n");
}

}  // namespace
