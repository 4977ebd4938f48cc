#pragma once

#include <QByteArray>
#include <QString>

namespace tacta {

// Writes `bytes` whole and atomically to a file of the user's choosing,
// outside Tacta's own data: a new file gets the usual mode (the umask's), a
// replaced one keeps its mode, a link at `path` has its target written, and
// no folder is made. False, with any old file untouched, when it fails.
bool writeUserFile(const QString& path, const QByteArray& bytes);

}  // namespace tacta
