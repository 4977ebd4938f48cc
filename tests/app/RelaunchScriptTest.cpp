/*
 * Runs the relaunch script for real, with a sleep process as the old copy and a shell stub as the
 * new one, and checks when the stub starts and with which arguments. The stub leaves a file beside
 * itself and the tests poll for it, since the script runs outside the test process. Two tests use
 * no stub: one looks at the argument list alone, the other counts calls of the quit callback.
 */
#include "app/SingleInstance.h"
#include "platform/RelaunchScript.h"

#include "support/TempDir.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A stand-in executable in a folder whose name would run commands if the
// script ever put it into its own text. It records how it was started.
class StubExecutable {
public:
    StubExecutable()
    {
        // Both spellings of command substitution and a semicolon, each with its own marker file,
        // so a path pasted into shell text would leave PWNED, PWNED2 or PWNED3 behind.
        const QString folder =
            dir.file(QStringLiteral("odd folder 'single' \"double\" $(touch PWNED) `touch PWNED2`; touch PWNED3"));
        EXPECT_TRUE(QDir().mkpath(folder));
        path = QDir(folder).filePath(QStringLiteral("tacta"));
        QFile stub(path);
        EXPECT_TRUE(stub.open(QIODevice::WriteOnly));
        // Written to ran.tmp and then renamed within the folder, so ran appears with its full
        // contents. ran() tests for existence alone, and waitForRun could otherwise read a
        // half-written file.
        stub.write("#!/bin/sh\n"
                   "out=\"$(dirname \"$0\")/ran\"\n"
                   "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \"$out.tmp\"\n"
                   "mv \"$out.tmp\" \"$out\"\n");
        stub.close();
        ::chmod(QFile::encodeName(path).constData(), 0700);
        ranFile = QDir(folder).filePath(QStringLiteral("ran"));
    }

    bool ran() const { return QFile::exists(ranFile); }

    // Waits until the stub has run; its $0 and arguments, or empty after the timeout.
    QStringList waitForRun(int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!ran() && clock.elapsed() < timeoutMs)
            QThread::msleep(20);
        QFile file(ranFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The final newline would give an empty last entry. Skipping empty parts drops it, and
        // would drop an empty argument as well.
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    bool anythingInjectedRan() const
    {
        for (const char* name : {"PWNED", "PWNED2", "PWNED3"}) {
            if (QFile::exists(QDir::current().filePath(name)) || QFile::exists(dir.file(name)))
                return true;
        }
        return false;
    }

    tacta::test::TempDir dir;
    QString path;
    QString ranFile;
};

// A process that stands for the old copy.
std::unique_ptr<QProcess> startOldCopy()
{
    auto process = std::make_unique<QProcess>();
    // Sixty seconds outlast the longest wait for the stub, 20 seconds, so the process does not end
    // by itself during a test.
    process->start(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    EXPECT_TRUE(process->waitForStarted());
    return process;
}

void endOldCopy(QProcess& process)
{
    process.kill();
    process.waitForFinished();  // reaped, so "kill -0" no longer finds it
}

TEST(RelaunchScript, StartsTheNewCopyOnlyAfterTheOldOneIsGoneWithThePathVerbatim)
{
    StubExecutable stub;
    auto old = startOldCopy();
    // Read while the process still runs: processId() gives 0 once it has ended.
    const qint64 oldPid = old->processId();
    ASSERT_TRUE(tacta::startRelaunchScript(stub.path, oldPid, std::nullopt));

    QThread::msleep(600);
    EXPECT_FALSE(stub.ran()) << "started while the old copy was still running";
    endOldCopy(*old);

    const QStringList run = stub.waitForRun(5000);
    EXPECT_EQ(run, (QStringList{stub.path, QStringLiteral("--replace-pid"), QString::number(oldPid)}));
    EXPECT_FALSE(stub.anythingInjectedRan());
}

TEST(RelaunchScript, StartsAtOnceWhenTheOldCopyIsAlreadyGone)
{
    StubExecutable stub;
    auto old = startOldCopy();
    const qint64 oldPid = old->processId();
    endOldCopy(*old);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(tacta::startRelaunchScript(stub.path, oldPid, std::nullopt));
    EXPECT_FALSE(stub.waitForRun(5000).isEmpty());
    // Well under the ten or so seconds the script gives an old copy that hangs on, so waiting
    // those out would fail here.
    EXPECT_LT(clock.elapsed(), 5000);
}

TEST(RelaunchScript, StartsAnywayAfterAboutTenSecondsWhenTheOldCopyHangsOn)
{
    StubExecutable stub;
    auto old = startOldCopy();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(tacta::startRelaunchScript(stub.path, old->processId(), std::nullopt));
    const QStringList run = stub.waitForRun(20000);
    const qint64 waited = clock.elapsed();
    ASSERT_FALSE(run.isEmpty());
    EXPECT_GE(waited, 9000);
    // The new copy is told which process to end.
    EXPECT_EQ(run.mid(1), (QStringList{QStringLiteral("--replace-pid"), QString::number(old->processId())}));
    endOldCopy(*old);
}

TEST(RelaunchScript, ArgumentsCarryThePathsOutsideTheScript)
{
    const QString exe = QStringLiteral("/home/u/Apps/Tacta $(x)/bin/tacta");
    const QStringList withoutVolume = tacta::relaunchArguments(exe, 4242, std::nullopt);
    ASSERT_EQ(withoutVolume.size(), 5);
    EXPECT_EQ(withoutVolume[0], QStringLiteral("-c"));
    // A shell numbers what follows the -c text from $0: the executable is $0, 4242 is $1 and the
    // volume is $2, the name the unmount command uses.
    EXPECT_EQ(withoutVolume[2], exe);
    EXPECT_EQ(withoutVolume[3], QStringLiteral("4242"));
    EXPECT_EQ(withoutVolume[4], QString());
    EXPECT_FALSE(withoutVolume[1].contains(exe));

    const QStringList withVolume = tacta::relaunchArguments(exe, 4242, QStringLiteral("/media/u/Tacta 1.0"));
    EXPECT_EQ(withVolume[4], QStringLiteral("/media/u/Tacta 1.0"));
    // The text is the same with and without a volume, so the values travel as arguments alone.
    EXPECT_EQ(withVolume[1], withoutVolume[1]);
    EXPECT_TRUE(withVolume[1].contains(QStringLiteral("/usr/bin/gio mount -u \"$2\"")));
}

TEST(Relaunch, AsksToQuitOnceTheScriptIsStarted)
{
    // The script waits for this test process and then runs a harmless program.
    int terminations = 0;
    // The count is checked as soon as relaunch returns, so the callback has to run before that,
    // not later from an event loop.
    tacta::SingleInstance::relaunch(QStringLiteral("/bin/true"), std::nullopt, [&] { ++terminations; });
    EXPECT_EQ(terminations, 1);
}

}  // namespace
