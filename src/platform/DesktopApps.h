#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tacta {

// An installed application as its desktop file describes it.
struct DesktopApp {
    QString id;    // the desktop-file id: "org.gnome.Nautilus"; files in subfolders join the folder: "kde-foo"
    QString name;  // Name= in the user's language where the file has it, else the id
    QString icon;  // Icon=: a theme icon name or an absolute path; may be empty
    QString path;  // the file read

    bool operator==(const DesktopApp&) const = default;
};

// Reads one desktop file under `id` (empty: its file name). None for anything
// that is not a launchable application entry (another type, hidden, no
// [Desktop Entry], unreadable).
std::optional<DesktopApp> readDesktopApp(const QString& path, const QString& id = {});

// The application folders: $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS.
QStringList applicationFolders();

// The application installed under `id` in `folders`, also in their subfolders
// ("kde-foo" may be kde/foo.desktop); the first folder wins.
std::optional<DesktopApp> findDesktopApp(const QString& id, const QStringList& folders = applicationFolders());

// The id of the desktop file at `path` below `folder`: "kde/foo.desktop" -> "kde-foo".
QString desktopIdFor(const QString& folder, const QString& path);
// The id of a desktop file anywhere: relative to the first of `folders` that
// holds it, else its file name.
QString desktopIdOf(const QString& path, const QStringList& folders = applicationFolders());

// The file of a theme icon, looked up in the hicolor theme and the pixmaps
// folder of each data folder (largest bitmap or scalable first); an absolute
// path stands for itself when it exists. Empty when nothing is found.
QString iconFile(const QString& icon, const QStringList& dataFolders);
// The data folders: $XDG_DATA_HOME, then each of $XDG_DATA_DIRS.
QStringList dataFolders();

}  // namespace tacta
