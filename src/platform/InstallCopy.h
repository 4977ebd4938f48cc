#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tacta {

// The version of a copy of Tacta, as its tree records it in
// share/tacta/build-info.json.
struct CopyVersion {
    QString version;  // dotted numbers, "0.3.1"
    QString build;    // a number, "42"
};

// Negative when `a` is older than `b`, zero when equal, positive when newer:
// the dotted numbers first, then the build number.
int compareCopyVersions(const CopyVersion& a, const CopyVersion& b);

// "share/tacta/build-info.json" below a tree root.
QString copyVersionFile(const QString& root);
// None when the file is missing or unreadable.
std::optional<CopyVersion> readCopyVersion(const QString& root);
// Writes the file (for the build and for tests); false when it fails.
bool writeCopyVersion(const QString& root, const CopyVersion& version);

// Whether two paths name one item: the same path once links are resolved,
// or the same file system object.
bool isSameItem(const QString& a, const QString& b);

struct InstallResult {
    QString installed;               // the installed tree's root
    bool copied = false;             // false: the source already was that tree
    std::optional<QString> error;    // set when nothing was installed
};

// Where an install has got to, for whoever watches it.
enum class InstallStage {
    copied,   // the new tree sits beside the destination under a temporary name
    swapped,  // the new tree has the destination's name; the old one is still there
};

// Main thread. Installs the tree at `source` (of version `sourceVersion`) as
// `destinationFolder`/`name`. An older copy there is swapped for the new one in
// one step, so the folder never lacks a working copy; a newer one is kept and
// the install refused. Symbolic links and modes are kept. On failure no
// temporary copy stays behind.
InstallResult installCopy(const QString& source, const QString& destinationFolder, const QString& name,
                          const CopyVersion& sourceVersion,
                          const std::function<void(InstallStage)>& onStage = {});

// The temporary names installCopy uses beside `destinationFolder`/`name`; a
// process killed during an install leaves them behind.
QStringList installLeftovers(const QString& destinationFolder, const QString& name);

}  // namespace tacta
