#pragma once

#include <QString>

#include <optional>

namespace tacta {

struct UnpackLimits {
    qint64 maxEntries = 20000;
    qint64 maxBytes = 1024LL * 1024 * 1024;
};

// Unpacks the archive at `archive` (tar, compressed with zstd or another
// filter libarchive knows) into the new folder `destination`. Refused, and
// the folder removed again: absolute paths, ".." anywhere, device nodes and
// FIFOs, symbolic links pointing out of the tree or absolutely or through
// another link (or lying where an earlier link's target passes), files with
// holes, hard links to anything but a file already unpacked, and more entries
// or bytes (as the headers declare them) than the limits allow. Modes keep their permission bits without setuid, setgid or
// sticky bits, and without group or world write. None: done; else why not.
std::optional<QString> safeUnpack(const QString& archive, const QString& destination, const UnpackLimits& limits = {});
// The same from an open file, read from its start (the descriptor stays open).
std::optional<QString> safeUnpack(int archiveFd, const QString& destination, const UnpackLimits& limits = {});

// Whether `target`, a link's target text, stays inside the tree when the
// link lies at `linkPath` (relative to the tree's root).
bool linkStaysInside(const QString& linkPath, const QString& target);

}  // namespace tacta
