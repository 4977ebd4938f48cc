// The lock-file guard against the real file system, with the lock held by
// another open file, as another process holds it.
#include "platform/LocalInstance.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

bool lockIsFree(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    const bool free = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0)
        ::close(fd);
    return free;
}

TEST(LocalInstanceGuard, AnOwnerThatQuitBeforeListeningLeavesTheLockToTheCopyAskingIt)
{
    tacta::test::TempDir runtime;
    tacta::LocalInstance waiting(runtime.path(), QStringLiteral("guarded"));
    const int owner = ::open(QFile::encodeName(waiting.lockPath()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(owner, 0);
    ASSERT_EQ(::flock(owner, LOCK_EX | LOCK_NB), 0);
    ASSERT_EQ(waiting.claim(), tacta::InstanceChannel::Claim::HeldByOther);

    // It quits holding the lock but before it listened: no one will answer.
    ::close(owner);
    EXPECT_FALSE(waiting.send(tacta::InstanceRequest::Activate, 30s));
    // The asking copy holds the lock already, so no third copy can slip in
    // before it claims the name.
    EXPECT_FALSE(lockIsFree(waiting.lockPath()));
    EXPECT_EQ(waiting.claim(), tacta::InstanceChannel::Claim::Owned);
}

// Only a folder of this user's that no one else may enter holds the lock:
// anyone who may write in it may put a lock or a socket of theirs there.
TEST(LocalInstanceGuard, OnlyAFolderOfThisUsersOwnHoldsTheLock)
{
    tacta::test::TempDir root;
    const auto folder = [&](const char* name, mode_t mode, uid_t owner) {
        const QString path = root.file(QString::fromLatin1(name));
        EXPECT_TRUE(QDir().mkdir(path));
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        if (owner != ::getuid()) {
            EXPECT_EQ(::chown(QFile::encodeName(path).constData(), owner, owner), 0);
        }
        return path;
    };
    struct Case {
        const char* what;
        QString path;
        bool usable;
    };
    std::vector<Case> cases = {
        {"this user's, 0700", folder("own", 0700, ::getuid()), true},
        {"open to all (0777)", folder("open", 0777, ::getuid()), false},
        {"shared with the sticky bit (1777)", folder("sticky", 01777, ::getuid()), false},
        {"readable by the group (0750)", folder("group", 0750, ::getuid()), false},
        {"relative", QStringLiteral("."), false},
        {"none", QString(), false},
        {"missing", root.file(QStringLiteral("missing")), false},
    };
    if (::geteuid() == 0)
        cases.push_back({"another user's, 0700", folder("other", 0700, 65534), false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tacta::LocalInstance::isPrivateFolder(c.path), c.usable);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(c.path));
        const QString chosen = tacta::LocalInstance::defaultDirectory();
        EXPECT_EQ(chosen, c.usable ? c.path : QString());
        tacta::LocalInstance guard(chosen, QStringLiteral("guarded"));
        EXPECT_EQ(guard.claim(), c.usable ? tacta::InstanceChannel::Claim::Owned : tacta::InstanceChannel::Claim::Failed);
        if (!c.usable) {
            // Nothing left anywhere: not in the folder, nor in the working folder.
            EXPECT_FALSE(QFile::exists(QDir(c.path).filePath(QStringLiteral("guarded.lock"))));
            EXPECT_FALSE(QFile::exists(QStringLiteral("guarded.lock")));
        }
    }
    qunsetenv("XDG_RUNTIME_DIR");
}

// A copy that cannot listen would hold every later one up: it lets the lock
// go and the claim fails, so the session bus decides.
TEST(LocalInstanceGuard, ASocketThatCannotBeHadIsAFailedClaim)
{
    tacta::test::TempDir root;
    const QString blocked = root.file(QStringLiteral("blocked"));
    ASSERT_TRUE(QDir().mkdir(blocked));
    ::chmod(QFile::encodeName(blocked).constData(), 0700);
    // A folder where the socket goes.
    ASSERT_TRUE(QDir().mkdir(QDir(blocked).filePath(QStringLiteral("guarded.socket"))));
    // A path longer than a socket's address holds.
    QString deep = root.path();
    while (deep.size() < 120)
        deep += QStringLiteral("/a-folder-with-a-long-name");
    ASSERT_TRUE(QDir().mkpath(deep));
    ::chmod(QFile::encodeName(deep).constData(), 0700);
    for (const QString& folder : {blocked, deep}) {
        SCOPED_TRACE(folder.toStdString());
        tacta::LocalInstance guard(folder, QStringLiteral("guarded"));
        EXPECT_EQ(guard.claim(), tacta::InstanceChannel::Claim::Failed);
        if (QFile::exists(guard.lockPath())) {
            EXPECT_TRUE(lockIsFree(guard.lockPath()));
        }
    }
}

// "--toggle-sound" only looks: no copy running, it leaves no lock file; one
// running, it sees it, and it never takes the lock from a copy starting.
TEST(LocalInstanceGuard, LookingLeavesNothingBehind)
{
    tacta::test::TempDir runtime;
    {
        tacta::LocalInstance asker(runtime.path(), QStringLiteral("guarded"));
        EXPECT_EQ(asker.look(), tacta::InstanceChannel::Claim::Owned) << "no one holds it";
    }
    EXPECT_TRUE(QDir(runtime.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));

    auto running = std::make_unique<tacta::LocalInstance>(runtime.path(), QStringLiteral("guarded"));
    ASSERT_EQ(running->claim(), tacta::InstanceChannel::Claim::Owned);
    tacta::LocalInstance asker(runtime.path(), QStringLiteral("guarded"));
    EXPECT_EQ(asker.look(), tacta::InstanceChannel::Claim::HeldByOther);
    running.reset();
    // The lock file of a copy that quit: free, and the asker does not keep it.
    EXPECT_EQ(asker.look(), tacta::InstanceChannel::Claim::Owned);
    EXPECT_TRUE(lockIsFree(asker.lockPath()));
}

}  // namespace
