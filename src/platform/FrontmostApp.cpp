/*
 * Maps the names a window reports to the id of an installed application. DesktopIds::installed
 * walks the application folders once and returns a snapshot of ids and window classes;
 * applicationIdFor then searches that snapshot without touching the disk. Applications installed
 * later are found only through a new snapshot.
 */
#include "platform/FrontmostApp.h"

#include "platform/DesktopApps.h"
#include "platform/DesktopEntry.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

namespace tacta {

namespace {

QString desktopWmClass(const QString& path)
{
    // Anyone may drop a link to a device or a huge file in these folders.
    const FileBytes file = readRegularFile(path, kMaxDesktopEntryBytes);
    if (file.status != FileBytes::Status::Read)
        return {};
    return desktopEntryValue(QString::fromUtf8(file.bytes), QStringLiteral("StartupWMClass")).value_or(QString());
}

}  // namespace

DesktopIds DesktopIds::installed()
{
    DesktopIds result;
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    for (const QString& folder : folders) {
        // Files in subfolders count too, under the joined id: kde/foo.desktop is "kde-foo".
        QStringList paths;
        QDirIterator it(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            paths << it.next();
        // Directory order is unspecified. Sorting makes the winner stable when kde-foo.desktop and
        // kde/foo.desktop share the id "kde-foo": "-" sorts before "/", so the flat file comes
        // first.
        paths.sort();
        for (const QString& path : paths) {
            const QString id = desktopIdFor(folder, path);
            if (result.ids.contains(id))
                continue;  // the earlier folder wins, as for the desktop itself
            // The id comes from the path alone, so hidden or unreadable entries are listed too.
            result.ids << id;
            const QString wmClass = desktopWmClass(path);
            // Stored in lower case because applicationIdFor looks classes up that way.
            if (!wmClass.isEmpty())
                result.byWmClass.insert(wmClass.toLower(), id);
        }
    }
    return result;
}

std::optional<QString> applicationIdFor(const WindowApplication& window, const DesktopIds& desktop)
{
    const QStringList candidates = {window.gtkApplicationId, window.wmClass, window.wmInstance};
    // Exact ids are tried for all three names before any loose match, so an exact wmClass beats a
    // gtkApplicationId that differs in case.
    for (const QString& name : candidates) {
        if (!name.isEmpty() && desktop.ids.contains(name))
            return name;
    }
    for (const QString& name : candidates) {
        if (name.isEmpty())
            continue;
        for (const QString& id : desktop.ids) {
            if (id.compare(name, Qt::CaseInsensitive) == 0)
                return id;
        }
        if (const auto found = desktop.byWmClass.constFind(name.toLower()); found != desktop.byWmClass.cend())
            return *found;
    }
    // With no entry found, the first non-empty name serves as the id; the result is none only when
    // all three are empty.
    for (const QString& name : candidates) {
        if (!name.isEmpty())
            return name;
    }
    return std::nullopt;
}

}  // namespace tacta
