#include "engine/InputAccessHelper.h"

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

bool InputAccessHelper::isInstalled(const QString& path)
{
    // pkexec runs it as root: anything but a root-owned file that only root
    // may change would hand root to whoever could edit it.
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return false;
    return S_ISREG(st.st_mode) && st.st_uid == 0 && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0
           && (st.st_mode & S_IXUSR);
}

void InputAccessHelper::request(std::function<void(Result)> done)
{
    const QString helper = helperPath();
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
