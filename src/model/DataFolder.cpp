#include "model/DataFolder.h"

#include "model/SetAside.h"
#include "platform/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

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
    // The data folder holds per-application typing counts: every folder we
    // make is private, parents included (mkpath would give them the umask's mode).
    QStringList missing;
    for (QString at = QDir::cleanPath(dir); !at.isEmpty() && !exists(at);) {
        missing.prepend(at);
        const QString parent = QFileInfo(at).path();
        if (parent == at)
            break;
        at = parent;
    }
    for (const QString& folder : missing) {
        const QByteArray path = QFile::encodeName(folder);
        if (::mkdir(path.constData(), 0700) != 0)
            return;
        ::chmod(path.constData(), 0700);  // whatever the umask
    }
}

void restrictToOwner(const QString& file)
{
    ::chmod(QFile::encodeName(file).constData(), 0600);
}

namespace {
struct Tightened {
    int changed = 0;
    int setAside = 0;
};

// `ownSteps`: how many of the path's last components are Tacta's (OwnEntry.h).
void tighten(const QByteArray& path, int ownSteps, Tightened& done)
{
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || S_ISLNK(st.st_mode))
        return;
    if (!S_ISDIR(st.st_mode) && st.st_nlink > 1) {
        // A hard link shares its mode with a file elsewhere, maybe the
        // user's own: not Tacta's alone, so it keeps its mode and is moved
        // out of the stores' way, as an unreadable document is (once).
        if (!path.endsWith(".corrupt") && setAside(QFile::decodeName(path), ownSteps))
            ++done.setAside;
        return;
    }
    if ((st.st_mode & 077) != 0 && ::chmod(path.constData(), st.st_mode & 0700) == 0)
        ++done.changed;
    if (S_ISDIR(st.st_mode)) {
        const QDir folder(QFile::decodeName(path));
        const QStringList names =
            folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        for (const QString& name : names)
            tighten(path + '/' + QFile::encodeName(name), ownSteps + 1, done);
    }
}
}  // namespace

bool isChosenDataFolder(const QString& dir)
{
    return qEnvironmentVariableIsSet("CLAVION_SUPPORT_DIR") && !qEnvironmentVariable("CLAVION_SUPPORT_DIR").isEmpty()
           && QDir::cleanPath(dir) == supportDirectory();
}

int tightenDataFolder(const QString& dir, bool ownFolder)
{
    // Everything Tacta keeps there, by name; what else lies there is not ours.
    static const char* const kOwnNames[] = {
        "settings.json", "profiles",  "stats.json",    "stats.backup.json", "shortcuts.json",
        "restarts.ini",  "updater.json", "UpdateStaging", "UserSounds",
    };
    // The data folder may be the user's link to a folder elsewhere: what it
    // leads to is tightened, as a plain folder is. Below it nothing is followed.
    const QByteArray root = QFile::encodeName(QDir::cleanPath(dir));
    Tightened done;
    struct stat st;
    if (::stat(root.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return 0;
    if (ownFolder && (st.st_mode & 077) != 0 && ::chmod(root.constData(), st.st_mode & 0700) == 0)
        ++done.changed;
    for (const char* name : kOwnNames)
        tighten(root + '/' + name, 1, done);
    if (done.changed > 0)
        qCWarning(lcApp, "The data folder was readable by others; made it private (%d entries)", done.changed);
    if (done.setAside > 0)
        qCCritical(lcApp, "Set aside %d hard-linked entries of the data folder; their modes are left as they were",
                   done.setAside);
    return done.changed;
}

}  // namespace tacta
