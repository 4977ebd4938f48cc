#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace tacta::test {

// Run as root, tests that start a program refusing root (sway) add a system
// user of their own, named for the test process, and remove it at their end.
// A test killed at its timeout cannot: the next one removes what it left.

// A new user's name for this process: unique on the machine, within the 32
// characters a user name may have.
QString testUserName();

struct SystemUser {
    QString name;
    uid_t uid = 0;
};

// Of `users`, the test users left behind: named for a test process no longer
// running, and with no process of their own. A user whose test still runs (it
// may not have started anything yet) is its test's to remove.
QStringList leftoverTestUsers(const QList<SystemUser>& users, const std::function<bool(pid_t)>& processRuns,
                              const std::function<bool(uid_t)>& userHasProcesses);

// Removes the leftovers among this machine's users (userdel); the names removed.
QStringList removeLeftoverTestUsers();

}  // namespace tacta::test
