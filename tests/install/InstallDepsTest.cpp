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
#include <QRegularExpression>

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

// Stand-ins for dpkg-query, sudo and apt-get, and apt's log, where the
// unprivileged user runs and writes; environment() finds them first.
struct StandIns {
    StandIns()
    {
        QFile::setPermissions(folder.path(), kEveryone);
        QDir().mkpath(bin);
        QFile::setPermissions(bin, kEveryone);
        writeProgram(bin + "/sudo", "\"$@\"\n");
    }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PATH"), bin + ":" + env.value(QStringLiteral("PATH")));
        return env;
    }
    QByteArray aptCalls() const
    {
        QFile apt(log);
        return apt.open(QIODevice::ReadOnly) ? apt.readAll() : QByteArray("(no log)");
    }

    tacta::test::TempDir folder;
    const QString bin = folder.file(QStringLiteral("bin"));
    const QString log = folder.file(QStringLiteral("apt.log"));
};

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
    const StandIns stand;
    writeProgram(stand.bin + "/dpkg-query", R"(shift 2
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
    writeProgram(stand.bin + "/apt-get", "echo \"$*\" >> " + stand.log.toUtf8() + "\n");

    const ScriptRun run = runScript(script, {QStringLiteral("--no-test-desktops")}, stand.environment());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("Installing: xvfb zstd\n")) << run.out.toStdString();
    // apt waits for dpkg's locks itself, for what is left of the script's bound.
    const QString calls = QString::fromUtf8(stand.aptCalls());
    const QRegularExpression expected(QStringLiteral("^-o DPkg::Lock::Timeout=(\\d+) update -q\n"
                                                     "-o DPkg::Lock::Timeout=(\\d+) install -y -q "
                                                     "--no-install-recommends xvfb zstd\n$"));
    const QRegularExpressionMatch match = expected.match(calls);
    ASSERT_TRUE(match.hasMatch()) << calls.toStdString();
    for (int i : {1, 2}) {
        EXPECT_GT(match.captured(i).toInt(), 500) << calls.toStdString();
        EXPECT_LE(match.captured(i).toInt(), 600) << calls.toStdString();
    }
}

// Another apt, dpkg or unattended upgrade holding one of the package manager's
// locks: the script says it waits, tries again until the lock is free, and
// gives up once its bound is over; any other failure ends it at once.
TEST(InstallDeps, WaitsABoundedTimeWhileAnotherAptHoldsTheLock)
{
    const tacta::test::ScriptCopy copy(QStringLiteral("install-deps.sh"));
    const QString& script = copy.path();
    ASSERT_FALSE(script.isEmpty());
    const struct {
        const char* what;
        QByteArray locked;  // "<verb>:<runs>": the first runs of that apt-get command find a lock held
        QByteArray error;   // what apt says then
        const char* bound;  // TACTA_APT_LOCK_WAIT
        int exitCode;
        int updates;
        int installs;
        const char* says;  // on standard error, after apt's own words
    } cases[] = {
        {"an update under way", "update:2", "E: Could not get lock /var/lib/apt/lists/lock. It is held by "
         "process 4242 (apt-get)\nE: Unable to lock directory /var/lib/apt/lists/", "600", 0, 3, 1,
         "waiting for it, up to "},
        {"a download under way", "install:1", "E: Could not get lock /var/cache/apt/archives/lock. It is held by "
         "process 4242 (apt-get)", "600", 0, 1, 2, "waiting for it, up to "},
        {"dpkg's lock past apt's own wait", "install:1", "E: Could not get lock /var/lib/dpkg/lock-frontend. It is "
         "held by process 4242 (unattended-upgr)", "600", 0, 1, 2, "waiting for it, up to "},
        {"held past the bound", "update:1000", "E: Could not get lock /var/lib/apt/lists/lock. It is held by "
         "process 4242 (apt-get)", "3", 100, -1, 0, "stayed locked for 3 seconds; giving up"},
        {"no lock, another fault", "update:1", "E: The repository 'http://example.invalid bookworm Release' does "
         "not have a Release file.", "600", 100, 1, 0, nullptr},
    };
    for (const auto& c : cases) {
        const StandIns stand;
        writeProgram(stand.bin + "/dpkg-query", R"(shift 2
for p in "$@"; do
  case $p in
    zstd) echo "$p deinstall ok config-files" ;;
    *) echo "$p install ok installed" ;;
  esac
done
)");
        // Called as apt-get -o DPkg::Lock::Timeout=N <verb> ...
        writeProgram(stand.bin + "/apt-get", "echo \"$3\" >> " + stand.log.toUtf8() + "\n"
                     "runs=$(grep -cx \"$3\" " + stand.log.toUtf8() + ")\n"
                     "if [ \"$3\" = \"${LOCKED%%:*}\" ] && [ \"$runs\" -le \"${LOCKED#*:}\" ]; then\n"
                     "  printf '%b\\n' \"$APT_ERROR\" >&2; exit 100\n"
                     "fi\n");
        QProcessEnvironment environment = stand.environment();
        environment.insert(QStringLiteral("LOCKED"), QString::fromUtf8(c.locked));
        environment.insert(QStringLiteral("APT_ERROR"), QString::fromUtf8(c.error));
        environment.insert(QStringLiteral("TACTA_APT_LOCK_WAIT"), QString::fromUtf8(c.bound));

        const ScriptRun run = runScript(script, {QStringLiteral("--no-test-desktops")}, environment);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what << "\n" << run.err.toStdString();
        const QList<QByteArray> calls = stand.aptCalls().split('\n');
        const auto updates = calls.count("update");
        if (c.updates >= 0)
            EXPECT_EQ(updates, c.updates) << c.what;
        else  // tried again until the bound was over
            EXPECT_GE(updates, 2) << c.what;
        EXPECT_EQ(calls.count("install"), c.installs) << c.what;
        EXPECT_TRUE(run.err.contains(c.error.split('\n').first())) << c.what << "\n" << run.err.toStdString();
        if (c.says)
            EXPECT_TRUE(run.err.contains(c.says)) << c.what << "\n" << run.err.toStdString();
        else
            EXPECT_FALSE(run.err.contains("install-deps.sh:")) << c.what << "\n" << run.err.toStdString();
        EXPECT_LE(run.err.count("waiting for it"), 1) << c.what << "\n" << run.err.toStdString();
    }
}

}  // namespace
