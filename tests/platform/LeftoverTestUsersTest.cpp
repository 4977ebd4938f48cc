// The users the Wayland tests add when run as root: those a killed run left
// behind are removed by the next, those of a test still running are not.
#include "support/TestUsers.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using tacta::test::SystemUser;

TEST(LeftoverTestUsers, OnlyThoseOfAGoneTestWithNoProcessLeft)
{
    // Test 100 and 300 are gone, 200 runs; uid 5002 still has a process.
    const auto runs = [](pid_t pid) { return pid == 200; };
    const auto busy = [](uid_t uid) { return uid == 5002; };
    const struct {
        SystemUser user;
        bool leftover;
    } cases[] = {
        {{"tacta-wl-100-0a1b2", 5001}, true},
        {{"tacta-wl-200-0a1b2", 5003}, false},   // its test still runs
        {{"tacta-wl-300-0a1b2", 5002}, false},   // its compositor still runs
        {{"tacta-wl-100-0A1B2", 5004}, false},   // not a name the tests make
        {{"tacta-wl-100", 5005}, false},
        {{"tacta-wl-0-0a1b2", 5006}, false},
        {{"tacta-wl-99999999999-0a1b2", 5007}, false},
        {{"tacta-100-0a1b2", 5008}, false},
        {{"xtacta-wl-100-0a1b2", 5009}, false},
        {{"tacta-wl-100-0a1b2", 0}, false},      // root by another name is nobody's test user
        {{"alice", 1000}, false},
    };
    for (const auto& c : cases) {
        const QStringList found = tacta::test::leftoverTestUsers({c.user}, runs, busy);
        EXPECT_EQ(found, c.leftover ? QStringList{c.user.name} : QStringList{}) << c.user.name.toStdString();
    }
}

pid_t goneProcess()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

bool userExists(const QString& name)
{
    return ::getpwnam(name.toLocal8Bit().constData()) != nullptr;
}

bool run(const QString& program, const QStringList& args)
{
    QProcess process;
    process.start(program, args);
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit
           && process.exitCode() == 0;
}

// With the real user database: a user named for a test that has ended goes,
// one named for this running test stays.
TEST(LeftoverTestUsers, TheNextRunRemovesThemFromTheSystem)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only a run as root adds users";
    const QString gone = QStringLiteral("tacta-wl-%1-0dead").arg(goneProcess());
    const QString ours = QStringLiteral("tacta-wl-%1-0beef").arg(::getpid());
    for (const QString& name : {gone, ours})
        ASSERT_TRUE(run("useradd", {"--no-create-home", "--shell", "/usr/sbin/nologin", name})) << name.toStdString();

    const QStringList removed = tacta::test::removeLeftoverTestUsers();
    EXPECT_TRUE(removed.contains(gone)) << removed.join(' ').toStdString();
    EXPECT_FALSE(removed.contains(ours));
    EXPECT_FALSE(userExists(gone));
    EXPECT_TRUE(userExists(ours));
    run("userdel", {"--force", ours});
    run("userdel", {"--force", gone});
}

}  // namespace
