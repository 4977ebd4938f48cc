#include "adapters/input/InputAccessHelper.h"

#include "platform/Log.h"

#include <QFile>
#include <QProcess>

#include <sys/stat.h>

namespace tacta {

namespace {
constexpr int kPkexecNotAuthorized = 126;
constexpr int kPkexecDismissed = 127;
}  // namespace

QString InputAccessHelper::helperPath()
{
    return QStringLiteral(TACTA_INPUT_ACCESS_HELPER);
}

QString InputAccessHelper::revokeHelperPath()
{
    return QStringLiteral(TACTA_INPUT_ACCESS_REVOKE_HELPER);
}

namespace {
bool onlyRootMayChange(const struct stat& st)
{
    return st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
}  // namespace

bool InputAccessHelper::isInstalled(const QString& path)
{
    // pkexec runs it as root: anything but a root-owned file that only root
    // may change, reached through folders only root may change, would hand
    // root to whoever could edit or swap it.
    const QByteArray file = QFile::encodeName(path);
    struct stat st;
    if (!file.startsWith('/') || ::lstat(file.constData(), &st) != 0)
        return false;
    if (!S_ISREG(st.st_mode) || !onlyRootMayChange(st) || !(st.st_mode & S_IXUSR))
        return false;
    QByteArray folder = file;
    while (folder != "/") {
        const qsizetype slash = folder.lastIndexOf('/');
        folder.truncate(slash > 0 ? slash : 1);
        // A link among the folders (/lib on merged systems) is judged by
        // where it leads; the link itself sits in a folder checked next.
        if (::stat(folder.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || !onlyRootMayChange(st))
            return false;
    }
    return true;
}

bool InputAccessHelper::grantedTo(unsigned uid, const QString& rulesFolder)
{
    struct stat st;
    const QByteArray rule = QFile::encodeName(rulesFolder + QStringLiteral("/70-tacta-input-%1.rules").arg(uid));
    return ::lstat(rule.constData(), &st) == 0 && S_ISREG(st.st_mode);
}

void InputAccessHelper::request(std::function<void(Result)> done)
{
    run(helperPath(), std::move(done));
}

void InputAccessHelper::revoke(std::function<void(Result)> done)
{
    run(revokeHelperPath(), std::move(done));
}

void InputAccessHelper::run(const QString& helper, std::function<void(Result)> done)
{
    if (!isInstalled(helper)) {
        qCCritical(lcApp, "The keyboard access helper is not installed");
        done(Result::unavailable);
        return;
    }
    auto* process = new QProcess;
    process->setProgram(QStringLiteral("/usr/bin/pkexec"));
    process->setArguments({helper});
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::errorOccurred, process, [process, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        qCCritical(lcApp, "Couldn't ask for keyboard access");
        done(Result::unavailable);
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, done](int code, QProcess::ExitStatus status) {
                         const bool ok = status == QProcess::NormalExit && code == 0;
                         if (!ok && code != kPkexecNotAuthorized && code != kPkexecDismissed)
                             qCCritical(lcApp, "The keyboard access helper failed (%d)", code);
                         done(ok ? Result::granted : Result::refused);
                         process->deleteLater();
                     });
    process->start();
}

}  // namespace tacta
