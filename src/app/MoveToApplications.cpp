/*
 * Installs the running copy under the user's Applications folder and hands over to it.
 * MoveEnvironment gathers paths, version and the relaunch action, so moveToApplications takes
 * these from its argument instead of looking them up. The copy comes first; the launcher entry,
 * icons and autostart entry then refer to the installed tree, and the relaunch comes last because
 * it asks this process to quit. Failures before or during the copy end the move, while failures in
 * the desktop integration are only logged.
 */
#include "app/MoveToApplications.h"

#include "app/SingleInstance.h"
#include "platform/BundleLocation.h"
#include "platform/DesktopEntry.h"
#include "platform/RegularFile.h"
#include "platform/Log.h"
#include "platform/LoginItem.h"
#include "tacta/Config.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tacta {

namespace {

const QString kFolderName = QStringLiteral("Tacta");

QString xdgFolder(const char* variable, const QString& home, const QString& fallback)
{
    const QString value = qEnvironmentVariable(variable);
    // An unset, empty or relative value gives the fallback, which is appended directly to home and
    // so must begin with a slash.
    return QDir::isAbsolutePath(value) ? value : home + fallback;
}

bool writeText(const QString& path, const QString& text)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an existing entry as it was. A write error also makes commit return false, which is
    // why write's own result isn't tested.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

// The tree's own icons, into the user's icon theme.
void installIcons(const QString& root, const QString& dataHome)
{
    const QString icons = root + QStringLiteral("/share/icons");
    QDirIterator it(icons, {QLatin1String(config::kAppId) + QStringLiteral(".*")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        // The path below share/icons is kept, so hicolor/48x48/apps/x.png lands in the same theme
        // and size folder under the user's icons.
        const QString to = dataHome + QStringLiteral("/icons/") + QDir(icons).relativeFilePath(from);
        QDir().mkpath(QFileInfo(to).absolutePath());
        // QFile::copy refuses to overwrite, so an icon from an earlier install has to go first.
        QFile::remove(to);
        if (!QFile::copy(from, to))
            qCWarning(lcApp, "Couldn't install the icon %s", qUtf8Printable(to));
    }
}

// An autostart entry that starts the old copy would start it again at login.
void repointAutostart(const QString& configHome, const QString& oldRoot, const QString& newExecutable)
{
    const QString path =
        configHome + QStringLiteral("/autostart/") + QLatin1String(config::kAppId) + QStringLiteral(".desktop");
    const FileBytes file = readRegularFile(path, kMaxDesktopEntryBytes);
    if (file.status != FileBytes::Status::Read)
        return;
    const auto exec = desktopEntryValue(QString::fromUtf8(file.bytes), QStringLiteral("Exec"));
    const auto argv = exec ? parseExecValue(*exec) : std::nullopt;
    // Only an entry whose program lies inside the old tree is rewritten. A missing or unreadable
    // entry, or one that starts another copy, is left alone, so moving never turns on launch at
    // login by itself.
    if (!argv || argv->isEmpty() || !isInsideFolder(argv->first(), oldRoot))
        return;
    AutostartEntry entry(configHome, {newExecutable});
    if (const auto problem = entry.registerItem())
        qCWarning(lcApp, "Couldn't update the login item: %s", qUtf8Printable(*problem));
}

}  // namespace

MoveEnvironment MoveEnvironment::current()
{
    MoveEnvironment environment;
    // Resolves the link to the real program file, since the tree to copy is derived from this
    // path.
    environment.executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    environment.home = QDir::homePath();
    environment.dataHome = xdgFolder("XDG_DATA_HOME", environment.home, QStringLiteral("/.local/share"));
    environment.configHome = xdgFolder("XDG_CONFIG_HOME", environment.home, QStringLiteral("/.config"));
    environment.removableMounts = removableMountPoints();
    environment.version = {QLatin1String(config::kVersion), QLatin1String(config::kBuildNumber)};
    environment.relaunch = [](const QString& executable, const std::optional<QString>& volume) {
        return SingleInstance::relaunch(executable, volume, [] {
            // Queued on the application object, so quitting happens from its event loop and not
            // inside the relaunch callback.
            QMetaObject::invokeMethod(qApp, [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
        });
    };
    return environment;
}

QString launcherEntryText(const QString& executable)
{
    QString text;
    text += QStringLiteral("[Desktop Entry]\n");
    text += QStringLiteral("Type=Application\n");
    text += QStringLiteral("Name=%1\n").arg(QLatin1String(config::kAppName));
    text += QStringLiteral("Comment=Keyboard sounds as you type\n");
    // The path goes through the Exec encoder because characters such as spaces have a meaning of
    // their own in that key.
    text += QStringLiteral("Exec=%1\n").arg(encodeExecValue({executable}));
    text += QStringLiteral("Icon=%1\n").arg(QLatin1String(config::kAppId));
    text += QStringLiteral("Terminal=false\n");
    text += QStringLiteral("Categories=AudioVideo;Audio;Utility;\n");
    text += QStringLiteral("StartupWMClass=%1\n").arg(QLatin1String(config::kAppId));
    return text;
}

MoveResult moveToApplications(const MoveEnvironment& environment)
{
    const QString root = bundleRootOf(environment.executable);
    if (root.isEmpty())
        return {false, QStringLiteral("This copy of Tacta doesn't run from a folder that can be moved")};
    const QString folder = environment.home + QStringLiteral("/Applications");
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("The folder %1 could not be made").arg(folder)};

    const InstallResult installed = installCopy(root, folder, kFolderName, environment.version);
    if (installed.error)
        return {false, installed.error};
    // Neither installed nor an error: the running copy is already the one in place, so entries and
    // process stay untouched.
    if (!installed.copied)
        return {false, std::nullopt};

    // The program keeps its file name; a running "bin/tacta" becomes "bin/tacta" below the
    // installed folder.
    const QString executable = installed.installed + QStringLiteral("/bin/") + QFileInfo(environment.executable).fileName();
    const QString entry = environment.dataHome + QStringLiteral("/applications/") + QLatin1String(config::kAppId)
                          + QStringLiteral(".desktop");
    if (!writeText(entry, launcherEntryText(executable)))
        qCWarning(lcApp, "Couldn't write the launcher entry %s", qUtf8Printable(entry));
    installIcons(installed.installed, environment.dataHome);
    repointAutostart(environment.configHome, root, executable);

    // Looks at where the old tree lies, not the new one. A volume is passed on only when that tree
    // was on a removable mount, so that the relaunch can unmount it.
    const BundleLocation old = bundleLocation(root, environment.home, environment.removableMounts);
    const std::optional<QString> volume =
        old.kind == BundleLocation::Kind::onVolume ? std::optional<QString>(old.volume) : std::nullopt;
    // The tests run in this order so that nothing is asked to quit for a program that can't be
    // executed, and an empty relaunch function is never called.
    if (!QFileInfo(executable).isExecutable() || !environment.relaunch
        || !environment.relaunch(executable, volume)) {
        // The copy stays installed, so installed is true together with an error; callers must
        // check both fields.
        return {true, QStringLiteral("Tacta couldn't restart from %1").arg(installed.installed)};
    }
    return {true, std::nullopt};
}

}  // namespace tacta
