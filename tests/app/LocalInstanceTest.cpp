// The lock-file guard against the real file system, with the lock held by
// another open file, as another process holds it.
#include "platform/LocalInstance.h"
#include "support/TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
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

}  // namespace
