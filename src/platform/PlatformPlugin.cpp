/*
 * Names a platform plugin for Qt only where Qt would take Wayland without having the plugin for
 * it. qtPlatformPluginFolders gives folders that hasWaylandPlatformPlugin can search, and that
 * answer is what choosePlatformPlugin expects beside the environment.
 */
#include "platform/PlatformPlugin.h"

#include <QDir>
#include <QLibraryInfo>

namespace tacta {

PlatformPluginChoice choosePlatformPlugin(const QProcessEnvironment& environment, bool waylandPluginPresent)
{
    const QString asked = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    // Unasked, Qt 6.4 takes Wayland exactly when the session says so; a list
    // of plugins it tries in turn by itself.
    const bool qtTakesWayland = asked.isEmpty()
                                    ? environment.value(QStringLiteral("XDG_SESSION_TYPE")) == QLatin1String("wayland")
                                    : asked.startsWith(QLatin1String("wayland")) && !asked.contains(QLatin1Char(';'));
    // Empty means Qt decides. A request for wayland-egl without the plugin goes on below, while
    // "wayland;xcb" stops here because Qt tries the list itself.
    if (waylandPluginPresent || !qtTakesWayland)
        return {};
    if (!environment.value(QStringLiteral("DISPLAY")).isEmpty())
        return {QStringLiteral("xcb"), QStringLiteral("Qt's Wayland support (package qt6-wayland) is not installed; "
                                                      "the windows open through XWayland instead")};
    return {QStringLiteral("offscreen"),
            QStringLiteral("Qt's Wayland support (package qt6-wayland) is not installed and there is no X display: "
                           "no window can open, keys still play")};
}

bool hasWaylandPlatformPlugin(const QStringList& folders)
{
    for (const QString& folder : folders) {
        // A folder that does not exist lists nothing and is passed over.
        if (!QDir(folder).entryList({QStringLiteral("libqwayland*.so")}, QDir::Files).isEmpty())
            return true;
    }
    return false;
}

QStringList qtPlatformPluginFolders()
{
    QStringList folders;
    if (const QString own = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders << own;
    // Empty parts are skipped, since an empty root would become /platforms at the top of the file
    // system.
    const QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)
                              << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString& root : roots)
        folders << root + QStringLiteral("/platforms");
    return folders;
}

}  // namespace tacta
