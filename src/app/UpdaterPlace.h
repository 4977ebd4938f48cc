#pragma once

#include <QString>
#include <QStringList>

namespace tacta {

enum class UpdatePlace {
    allowed,         // ~/Applications or another ordinary folder
    notAllowed,      // Downloads, Desktop, a removable volume, a read-only mount
    packageManaged,  // the package manager updates this copy
};

// Where a copy at `bundlePath` may update itself. `userFolders` are the
// user's Downloads and Desktop folders (home/Downloads, home/Desktop and
// their XDG user-dirs names).
UpdatePlace updatePlace(const QString& bundlePath, const QString& home, const QStringList& removableMounts,
                        const QStringList& userFolders);

// home/Downloads, home/Desktop and the XDG user-dirs folders for both.
QStringList downloadAndDesktopFolders(const QString& home);

}  // namespace tacta
