#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tacta {

// Which Qt platform plugin the program asks for before Qt picks one itself.
// Qt takes Wayland for a Wayland session and aborts when its Wayland plugin
// (Debian's qt6-wayland) is missing; then X11 through XWayland still works.
struct PlatformPluginChoice {
    // Put into QT_QPA_PLATFORM; empty leaves Qt's own choice.
    QString platform;
    // Why, for the log; empty when Qt chooses as usual.
    QString reason;

    bool operator==(const PlatformPluginChoice&) const = default;
};

// `environment` is the program's; `waylandPluginPresent` whether Qt's Wayland
// platform plugin can be loaded.
PlatformPluginChoice choosePlatformPlugin(const QProcessEnvironment& environment, bool waylandPluginPresent);

// Whether a Wayland platform plugin lies in one of `folders`.
bool hasWaylandPlatformPlugin(const QStringList& folders);

// The folders Qt loads platform plugins from: QT_QPA_PLATFORM_PLUGIN_PATH,
// QT_PLUGIN_PATH's and its own.
QStringList qtPlatformPluginFolders();

}  // namespace tacta
