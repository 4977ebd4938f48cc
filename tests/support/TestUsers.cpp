/*
 * Names the throwaway system users of root tests and deletes those whose test died before removing
 * them. The name carries the test's process id, which later lets another test judge from the name
 * alone whether its owner still runs. The choice of leftovers takes its process checks as
 * functions, so it can run on made-up users, while removal feeds it the real ones.
 */
#include "TestUsers.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <limits>

#include <pwd.h>
#include <sys/stat.h>

namespace tacta::test {

namespace {

const QString kPrefix = QStringLiteral("tacta-wl-");

bool processRuns(pid_t pid)
{
    // Signal 0 delivers nothing and only checks existence; EPERM means the process exists but
    // belongs to someone else.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool userHasProcesses(uid_t uid)
{
    // /proc/<pid> belongs to the process's user.
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        entry.toInt(&number);
        struct stat st {};
        // A process may exit between the listing and stat(), so a failed stat() is skipped.
        if (number && ::stat(QFile::encodeName(QStringLiteral("/proc/") + entry).constData(), &st) == 0
            && st.st_uid == uid)
            return true;
    }
    return false;
}

QList<SystemUser> systemUsers()
{
    QList<SystemUser> users;
    ::setpwent();
    while (const passwd* entry = ::getpwent())
        users.append({QString::fromLocal8Bit(entry->pw_name), entry->pw_uid});
    ::endpwent();
    return users;
}

}  // namespace

QString testUserName()
{
    // Process 4321 with random value 0x2a gives tacta-wl-4321-0002a; the pattern in
    // leftoverTestUsers() must keep matching this form.
    return kPrefix
           + QStringLiteral("%1-%2")
                 .arg(QCoreApplication::applicationPid())
                 .arg(QRandomGenerator::global()->generate() % 0x100000, 5, 16, QLatin1Char('0'));
}

QStringList leftoverTestUsers(const QList<SystemUser>& users, const std::function<bool(pid_t)>& processRuns,
                              const std::function<bool(uid_t)>& userHasProcesses)
{
    static const QRegularExpression name(QStringLiteral("^tacta-wl-([1-9][0-9]{0,9})-[0-9a-f]{5}$"));
    QStringList leftovers;
    for (const SystemUser& user : users) {
        const QRegularExpressionMatch match = name.match(user.name);
        if (!match.hasMatch() || user.uid == 0)
            continue;
        bool ok = false;
        const qlonglong test = match.captured(1).toLongLong(&ok);
        // Ten digits can exceed pid_t: 9999999999 would narrow to some unrelated process id.
        if (!ok || test > std::numeric_limits<pid_t>::max())
            continue;
        if (!processRuns(pid_t(test)) && !userHasProcesses(user.uid))
            leftovers << user.name;
    }
    return leftovers;
}

QStringList removeLeftoverTestUsers()
{
    QStringList removed;
    for (const QString& user : leftoverTestUsers(systemUsers(), processRuns, userHasProcesses)) {
        QProcess userdel;
        userdel.start(QStringLiteral("userdel"), {QStringLiteral("--force"), user});
        if (userdel.waitForFinished(120000) && userdel.exitStatus() == QProcess::NormalExit && userdel.exitCode() == 0)
            removed << user;
    }
    return removed;
}

}  // namespace tacta::test
