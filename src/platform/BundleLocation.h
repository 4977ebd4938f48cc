#pragma once

#include <QString>
#include <QStringList>

namespace tacta {

// Where a copy of Tacta runs from. A copy is a folder tree (bin/tacta,
// share/tacta, ...); its bundle path is the tree's root above bin/.
struct BundleLocation {
    enum class Kind {
        // In ~/Applications, or installed by a package manager (never moves).
        inApplications,
        // Run from a read-only place the system chose (an AppImage's mount).
        translocated,
        // Any other place that is not a removable mount.
        elsewhere,
        // On a removable mount; `volume` is its mount point.
        onVolume,
    };
    Kind kind = Kind::elsewhere;
    QString volume;

    bool operator==(const BundleLocation&) const = default;
};

// Classifies `bundlePath`. `home` is the user's home folder; `removableMounts`
// are the mount points of removable media (see removableMountPoints).
BundleLocation bundleLocation(const QString& bundlePath, const QString& home, const QStringList& removableMounts);

// The mount points of /proc/self/mountinfo's text that lie where desktops
// mount removable media: /media/... and /run/media/...
QStringList removableMountPoints(const QString& mountInfo);

// The same for this process's mount table.
QStringList removableMountPoints();

// The tree root of the running copy: the folder above the executable's bin/,
// or empty when the executable does not lie in a bin/ folder.
QString bundleRootOf(const QString& executable);

// Whether `path` lies in a folder a package manager owns (/usr, /opt, ...).
bool isPackageManagedPath(const QString& path);

// Whether `path` lies inside `folder` (the folder itself does not count).
bool isInsideFolder(const QString& path, const QString& folder);

}  // namespace tacta
