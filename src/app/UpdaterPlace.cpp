/*
 * Sorts a copy's path into one of three answers, testing in a fixed order: package ownership
 * first, then the kind of location, then the user's own folders. The list for the last test
 * arrives as an argument, and the second function builds such a list.
 */
#include "app/UpdaterPlace.h"

#include "platform/BundleLocation.h"

#include <QDir>
#include <QStandardPaths>

namespace tacta {

UpdatePlace updatePlace(const QString& bundlePath, const QString& home, const QStringList& removableMounts,
                        const QStringList& userFolders)
{
    const QString path = QDir::cleanPath(bundlePath);
    if (isPackageManagedPath(path))
        return UpdatePlace::packageManaged;
    switch (bundleLocation(path, home, removableMounts).kind) {
    case BundleLocation::Kind::inApplications:
        return UpdatePlace::allowed;
    case BundleLocation::Kind::translocated:
    case BundleLocation::Kind::onVolume:
        return UpdatePlace::notAllowed;
    case BundleLocation::Kind::elsewhere:
        break;
    }
    // Only a location of kind elsewhere gets this far, and it is allowed unless one of the folders
    // holds it.
    for (const QString& folder : userFolders) {
        if (isInsideFolder(path, QDir::cleanPath(folder)))
            return UpdatePlace::notAllowed;
    }
    return UpdatePlace::allowed;
}

QStringList downloadAndDesktopFolders(const QString& home)
{
    // The home-based names stay even when XDG points elsewhere, so a user with a renamed download
    // folder gets both entries.
    QStringList folders{home + QStringLiteral("/Downloads"), home + QStringLiteral("/Desktop")};
    for (const auto location : {QStandardPaths::DownloadLocation, QStandardPaths::DesktopLocation}) {
        const QString folder = QStandardPaths::writableLocation(location);
        // Without a user-dirs entry both fall back to the home folder itself.
        if (!folder.isEmpty() && QDir::cleanPath(folder) != QDir::cleanPath(home) && !folders.contains(folder))
            folders << folder;
    }
    return folders;
}

}  // namespace tacta
