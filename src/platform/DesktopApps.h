#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tacta {

// An installed application as its desktop file describes it.
struct DesktopApp {
    QString id;    // "org.gnome.Nautilus"; files in subfolders join the folder: "kde-foo"
    QString name;  // in the user's language where the file has it
    QString icon;  // an icon theme name or an absolute path; may be empty
    QString path;
};

// The desktop file of `id` in the first of `folders` that has it; none when
// no folder does. `folders` default to the applications folders of
// XDG_DATA_HOME and XDG_DATA_DIRS, most important first.
std::optional<DesktopApp> findDesktopApp(const QString& id, const QStringList& folders = {});

// Reads one desktop file; none when it is not an application entry.
std::optional<DesktopApp> readDesktopApp(const QString& path, const QString& id);

// The id of the desktop file at `path` below `folder`: "kde/foo.desktop" -> "kde-foo".
QString desktopIdFor(const QString& folder, const QString& path);

}  // namespace tacta
