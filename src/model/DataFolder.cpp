#include "model/DataFolder.h"

#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

namespace {
std::atomic<bool> g_unitTestProcess{false};

QString joinPath(const QString& dir, const QString& name)
{
    return QDir::cleanPath(dir + QLatin1Char('/') + name);
}

QString defaultDataHome()
{
    const QString xdg = qEnvironmentVariable("XDG_DATA_HOME");
    if (!xdg.isEmpty() && QDir::isAbsolutePath(xdg))
        return xdg;
    return QDir::homePath() + QStringLiteral("/.local/share");
}

bool exists(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}
}  // namespace

void markUnitTestProcess()
{
    g_unitTestProcess = true;
}

void migrateOldDataFolder(const QString& oldDir, const QString& newDir)
{
    if (exists(newDir) || !exists(oldDir))
        return;
    if (QDir().rename(oldDir, newDir))
        qCWarning(lcApp, "Moved the data folder from its old name");
    else
        qCCritical(lcApp, "Couldn't move the old data folder; starting with defaults");
}

QString resolveSupportDirectory(const SupportDirectoryInputs& in)
{
    if (in.overrideDir && !in.overrideDir->isEmpty()) {
        const QString& dir = *in.overrideDir;
        return QDir::cleanPath(QDir::isAbsolutePath(dir) ? dir : in.currentDir + QLatin1Char('/') + dir);
    }
    if (in.unitTestProcess)
        return joinPath(in.tempDir, QStringLiteral("tacta-unit-tests-%1").arg(in.pid));
    const QString newDir = joinPath(in.dataHome, QStringLiteral("Tacta"));
    migrateOldDataFolder(joinPath(in.dataHome, QStringLiteral("Clavion")), newDir);
    return newDir;
}

QString supportDirectory()
{
    static const QString dir = [] {
        SupportDirectoryInputs in;
        if (qEnvironmentVariableIsSet("CLAVION_SUPPORT_DIR"))
            in.overrideDir = qEnvironmentVariable("CLAVION_SUPPORT_DIR");
        in.unitTestProcess = g_unitTestProcess;
        in.pid = qint64(::getpid());
        in.tempDir = QDir::tempPath();
        in.dataHome = defaultDataHome();
        in.currentDir = QDir::currentPath();
        return resolveSupportDirectory(in);
    }();
    return dir;
}

QString userSoundsDirectory(const QString& dataFolder)
{
    return joinPath(dataFolder, QStringLiteral("UserSounds"));
}

void ensureDirectory(const QString& dir)
{
    if (exists(dir))
        return;
    // The data folder holds per-application typing counts: a folder we make is private.
    if (QDir().mkpath(dir))
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace tacta
