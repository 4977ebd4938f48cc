/*
 * Starts real probe processes and checks that one copy stays while later ones hand their request
 * to it, whether the copies meet on the session bus or through a lock file. Probe runs a process
 * and gathers the lines it prints; the HandOver fixture prepares the environment that decides
 * which way the copies find each other, and runs each of its tests once per Guard. The tests read
 * the outcome from printed lines and exit codes: 3 for a copy that handed over, 0 for one that
 * ended normally. A test waits for the primary line before starting the next copy, unless the race
 * itself is being tested.
 */
#include "support/BusProgram.h"
#include "support/Eventually.h"
#include "support/PrivateSessionBus.h"
#include "support/TempDir.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

#include <csignal>
#include <unistd.h>

namespace {

enum class Guard {
    SessionBus,
    LockFile,
    // A bus that lets others in, where another user's program holds our name
    // before any copy starts: the copies find each other by the lock file.
    SessionBusNameHeldByStranger,
};

const char* guardName(Guard guard)
{
    switch (guard) {
    case Guard::SessionBus:
        return "SessionBus";
    case Guard::LockFile:
        return "LockFile";
    case Guard::SessionBusNameHeldByStranger:
        return "SessionBusNameHeldByStranger";
    }
    // Reached only by a value outside the enumerators. A new Guard needs its own case, since the
    // name also becomes part of a test name, where a question mark is not allowed.
    return "?";
}

// GoogleTest finds this by its name and argument type and prints the guard's name in messages
// instead of a bare value.
void PrintTo(Guard guard, std::ostream* os)
{
    *os << guardName(guard);
}

// Holds org.tacta.Tacta and tells of every call it gets.
QString strangerInOurName()
{
    // Both methods are declared so that a request sent to the wrong owner is received and
    // reported. SetUp waits for the word OWNED and TearDown looks for CALLED.
    return tacta::test::nameOwnerScript(
        "org.tacta.Tacta", "/org/tacta/Tacta", "org.tacta.Tacta",
        R"(<method name="Activate"><arg type="a{sv}" direction="in"/></method><method name="ToggleSound"/>)");
}

// One started probe with the lines it printed.
class Probe {
public:
    // With `logToo`, the lines it logs are among its lines as well.
    Probe(const QProcessEnvironment& environment, const QStringList& arguments, bool logToo = false)
    {
        m_process.setProcessEnvironment(environment);
        // Without logToo the log goes to the test's own error output, which keeps lines() exact
        // enough to compare with a whole list.
        m_process.setProcessChannelMode(logToo ? QProcess::MergedChannels : QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(TACTA_INSTANCE_PROBE), arguments);
    }
    ~Probe()
    {
        // Also runs when a failed assertion leaves the test early, so no copy lives on to hold the
        // name or the lock.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }

    // Waits for a line starting with `prefix`; the line, or empty after the timeout.
    QString waitForLine(const QString& prefix, int timeoutMs = 10000)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            // Lines stay in the list after a match, so asking again for the same prefix finds the
            // same first line, and output read by an earlier call still counts.
            for (const QString& line : m_lines) {
                if (line.startsWith(prefix))
                    return line;
            }
            if (clock.elapsed() > timeoutMs)
                return {};
            // Reads in slices of 100 ms so that a process that has ended is noticed long before
            // the timeout. After new output the loop searches once more, even if the process is
            // gone by then.
            if (!readMore(100) && m_process.state() == QProcess::NotRunning)
                return {};
        }
    }

    // The exit code once it ended, -1 when it did not end in time or crashed.
    int finish(int timeoutMs = 15000)
    {
        if (!m_process.waitForFinished(timeoutMs)) {
            // Collects what was printed so far, so that a failure message can show it.
            readMore(0);
            return -1;
        }
        readMore(0);
        // A crash or a kill gives -2, which keeps it apart from -1 for a process that is still
        // running.
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }
    bool isRunning() const { return m_process.state() != QProcess::NotRunning; }
    qint64 pid() const { return m_process.processId(); }
    const QStringList& lines() const { return m_lines; }

private:
    bool readMore(int timeoutMs)
    {
        // Looks at buffered bytes first: waitForReadyRead reports only new data and could sit out
        // its time with output already there.
        const bool got = m_process.bytesAvailable() > 0 || m_process.waitForReadyRead(timeoutMs);
        while (m_process.canReadLine())
            m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
        if (m_process.state() == QProcess::NotRunning) {
            // An unfinished line stays in the buffer while the process runs. Once it has ended no
            // newline can follow, so the rest is taken as it is.
            const QByteArray rest = m_process.readAll();
            if (!rest.trimmed().isEmpty())
                m_lines << QString::fromUtf8(rest).trimmed();
        }
        return got;
    }

    QProcess m_process;
    QStringList m_lines;
};

// Each test gets a runtime folder of its own, so its lock file and socket cannot meet those of a
// copy running on the machine or of another test.
class HandOver : public ::testing::TestWithParam<Guard> {
protected:
    void SetUp() override
    {
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        if (GetParam() == Guard::SessionBusNameHeldByStranger) {
            if (::geteuid() != 0)
                GTEST_SKIP() << "running another user's program needs root";
            bus = std::make_unique<tacta::test::PrivateSessionBus>(tacta::test::PrivateSessionBus::Admits::AnyUser);
            ASSERT_TRUE(bus->isRunning());
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
            stranger = std::make_unique<tacta::test::BusProgram>(*bus, strangerInOurName());
            // The stranger must own the name before a copy starts, or the copy could take it
            // first.
            ASSERT_TRUE(stranger->said(QStringLiteral("OWNED"))) << stranger->everything().toStdString();
        } else if (GetParam() == Guard::SessionBus) {
            bus = std::make_unique<tacta::test::PrivateSessionBus>();
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
        } else {
            // No bus at all: the lock file and socket in the runtime folder take over.
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                               QStringLiteral("unix:path=") + runtime.file(QStringLiteral("no-bus")));
        }
    }

    void TearDown() override
    {
        // Null for the other guards, and also when SetUp skipped the test, since TearDown runs
        // even then.
        if (stranger) {
            EXPECT_FALSE(stranger->everything().contains(QStringLiteral("CALLED")))
                << "a request went to the other user's program: " << stranger->everything().toStdString();
        }
    }

    std::unique_ptr<Probe> start(QStringList arguments = {}, bool logToo = false)
    {
        // The environment is handed over as it is now, so a variable inserted later reaches only
        // the copies started afterwards.
        return std::make_unique<Probe>(environment, arguments, logToo);
    }

    tacta::test::TempDir runtime;
    std::unique_ptr<tacta::test::PrivateSessionBus> bus;
    // Declared after the bus it runs on, so it is destroyed before it.
    std::unique_ptr<tacta::test::BusProgram> stranger;
    QProcessEnvironment environment;
};

TEST_P(HandOver, ASecondCopyHandsOverAndTheFirstIsActivated)
{
    auto first = start({"--exit-on-request"});
    ASSERT_FALSE(first->waitForLine("primary").isEmpty()) << first->lines().join('\n').toStdString();
    auto second = start();
    EXPECT_EQ(second->finish(), 3);
    EXPECT_EQ(second->lines(), QStringList{"handed-over"});
    EXPECT_FALSE(first->waitForLine("got Activate").isEmpty());
    EXPECT_EQ(first->finish(), 0);
}

TEST_P(HandOver, TheSecondCopysActivationTokenAndStartupIdReachTheRunningCopy)
{
    auto first = start({"--exit-on-request"});
    ASSERT_FALSE(first->waitForLine("primary").isEmpty()) << first->lines().join('\n').toStdString();
    // Set after the first copy started, which therefore can learn the values only from the
    // request. The =, % and + show that the token arrives unchanged.
    environment.insert(QStringLiteral("XDG_ACTIVATION_TOKEN"), QStringLiteral("kwin-4711_TIME12=%+"));
    environment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), QStringLiteral("launcher-1_TIME99"));
    auto second = start();
    EXPECT_EQ(second->finish(), 3);
    EXPECT_EQ(first->waitForLine("hints"), "hints token=kwin-4711_TIME12=%+ startup=launcher-1_TIME99");
    EXPECT_FALSE(first->waitForLine("got Activate").isEmpty());
    EXPECT_EQ(first->finish(), 0);
}

TEST_P(HandOver, ToggleSoundReachesTheRunningCopy)
{
    auto first = start({"--exit-on-request"});
    ASSERT_FALSE(first->waitForLine("primary").isEmpty());
    auto second = start({"--toggle-sound"});
    EXPECT_EQ(second->finish(), 3);
    EXPECT_FALSE(first->waitForLine("got ToggleSound").isEmpty());
}

TEST_P(HandOver, TwentyDoubleStartsLeaveExactlyOneCopyEachTime)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        // Nothing is awaited between the two starts, so either copy may win. With codes 0 and 0 or
        // 3 and 3 the round fails.
        auto a = start({"--exit-on-request", "--stay-ms", "8000"});
        auto b = start({"--exit-on-request", "--stay-ms", "8000"});
        const int codeA = a->finish();
        const int codeB = b->finish();
        // One stayed (0) until the other (3) had handed over to it.
        EXPECT_EQ(QList<int>({codeA, codeB}) == QList<int>({0, 3}) || QList<int>({codeA, codeB}) == QList<int>({3, 0}),
                  true)
            << codeA << " " << codeB << "\n" << a->lines().join('|').toStdString() << "\n"
            << b->lines().join('|').toStdString();
        // The check above does not stop the test, so after a bad round this may pick a copy that
        // did not stay. The printed codes tell.
        Probe& stayed = codeA == 0 ? *a : *b;
        EXPECT_TRUE(stayed.lines().contains("got Activate")) << stayed.lines().join('|').toStdString();
    }
}

TEST_P(HandOver, ARunningCopyThatIsBusyForAWhileStillGetsTheRequest)
{
    auto first = start({"--exit-on-request", "--stay-ms", "60000"});
    ASSERT_FALSE(first->waitForLine("primary").isEmpty()) << first->lines().join('\n').toStdString();
    // Stopped as a loaded or swapping machine stops it, from before the
    // second copy asks until a few seconds after.
    ASSERT_EQ(::kill(pid_t(first->pid()), SIGSTOP), 0);
    // The line awaited next is a log message, hence the merged output.
    auto second = start({}, true);
    // Kept in a variable and asserted after SIGCONT, so the first copy runs again whatever the
    // outcome.
    const bool asked = !second->waitForLine("app: Another Tacta is already running").isEmpty();
    QThread::sleep(3);
    ::kill(pid_t(first->pid()), SIGCONT);
    ASSERT_TRUE(asked) << second->lines().join('|').toStdString();
    EXPECT_EQ(second->finish(), 3) << second->lines().join('|').toStdString();
    EXPECT_FALSE(first->waitForLine("got Activate").isEmpty()) << first->lines().join('|').toStdString();
    EXPECT_EQ(first->finish(), 0);
}

TEST_P(HandOver, ARelaunchedCopyEndsTheCopyItReplacesInsteadOfHandingOver)
{
    for (const bool stubborn : {false, true}) {
        SCOPED_TRACE(stubborn ? "old copy ignores SIGTERM" : "old copy quits on SIGTERM");
        QStringList oldArguments{"--stay-ms", "30000"};
        if (stubborn)
            oldArguments << "--ignore-term";
        auto old = start(oldArguments);
        ASSERT_FALSE(old->waitForLine("primary").isEmpty());
        // The grace of 500 ms is far below the time the test allows, so a copy that ignores
        // SIGTERM has to be ended by force within it.
        auto relaunched = start({"--replace-pid", QString::number(old->pid()), "--grace-ms", "500", "--stay-ms", "100"});
        EXPECT_FALSE(relaunched->waitForLine("primary").isEmpty()) << relaunched->lines().join('|').toStdString();
        // An old copy ended by a signal gives -2 and passes; -1 alone means it is still there. Its
        // own 30 seconds cannot run out first, as the two waits take at most about 15.
        EXPECT_NE(old->finish(5000), -1) << "the old copy is still running";
        EXPECT_FALSE(old->lines().contains("got Activate"));
        // Lets the new copy end before the next round starts an old one under the same name and
        // lock.
        relaunched->finish();
    }
}

TEST_P(HandOver, AReplacePidThatIsNotTheRunningCopyEndsNothing)
{
    auto first = start({"--exit-on-request"});
    ASSERT_FALSE(first->waitForLine("primary").isEmpty());
    // Same folder but another name, so it becomes primary beside the first copy. It is a live
    // process with a valid pid, yet not the copy that holds the lock, and the second copy has to
    // hand over instead of ending it.
    auto bystander = start({"--lock-dir", runtime.path(), "--name", "bystander", "--stay-ms", "30000"});
    ASSERT_FALSE(bystander->waitForLine("primary").isEmpty());
    auto second = start({"--replace-pid", QString::number(bystander->pid())});
    EXPECT_EQ(second->finish(), 3);
    EXPECT_FALSE(first->waitForLine("got Activate").isEmpty());
    EXPECT_TRUE(bystander->isRunning());
}

// Another user's program holds our bus name when the first copy starts and
// lets it go before the next ones: the copy that holds the lock stays the
// only one, and "--toggle-sound" reaches it.
TEST(HandOverWithAStrangerInTheBusName, LettingTheNameGoBetweenStartsLeavesOneCopy)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "running another user's program needs root";
    tacta::test::TempDir runtime;
    tacta::test::PrivateSessionBus bus(tacta::test::PrivateSessionBus::Admits::AnyUser);
    ASSERT_TRUE(bus.isRunning());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
    auto stranger = std::make_unique<tacta::test::BusProgram>(bus, strangerInOurName());
    ASSERT_TRUE(stranger->said(QStringLiteral("OWNED"))) << stranger->everything().toStdString();

    // Started without --exit-on-request, so it stays after the first request, still receives the
    // second and is running at the end.
    Probe first(environment, {"--stay-ms", "60000"});
    ASSERT_FALSE(first.waitForLine("primary").isEmpty()) << first.lines().join('\n').toStdString();
    stranger.reset();
    // The name is free, or the running copy took it.
    QDBusConnection look = bus.connect("look");
    // An invalid reply means that the name has no owner. A valid one must carry this user's id,
    // which rules out that the stranger still holds it.
    ASSERT_TRUE(tacta::test::eventually([&] {
        const QDBusReply<uint> uid = look.interface()->serviceUid(QStringLiteral("org.tacta.Tacta"));
        return !uid.isValid() || uid.value() == ::getuid();
    }));

    Probe second(environment, {"--stay-ms", "60000"});
    // The second copy finds the bus name free or already taken by the first one. In both cases the
    // lock has to decide, or two copies would stay.
    EXPECT_EQ(second.finish(), 3) << second.lines().join('|').toStdString();
    EXPECT_FALSE(first.waitForLine("got Activate").isEmpty()) << first.lines().join('|').toStdString();
    Probe toggle(environment, {"--toggle-sound", "--send-only"});
    EXPECT_EQ(toggle.finish(), 3) << toggle.lines().join('|').toStdString();
    EXPECT_FALSE(first.waitForLine("got ToggleSound").isEmpty()) << first.lines().join('|').toStdString();
    EXPECT_TRUE(first.isRunning());
}

// The last argument builds the suffix of each test name, which must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Guards, HandOver,
                         ::testing::Values(Guard::SessionBus, Guard::LockFile, Guard::SessionBusNameHeldByStranger),
                         [](const ::testing::TestParamInfo<Guard>& info) { return std::string(guardName(info.param)); });

}  // namespace
