#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tacta {

// The command-line option that tells a relaunched copy which process it
// replaces, so it can end that copy if it still holds on.
inline const QString kReplacePidOption = QStringLiteral("--replace-pid");

// The script handed to /bin/sh: waits up to about 10 s for process $1 to end,
// starts the executable $0 with "--replace-pid $1", then unmounts the volume
// $2 when one is given. Paths reach it only as positional parameters, never
// inside the script text.
QString relaunchScript();

// "-c", the script, the executable, the old pid in decimal, the volume or "".
QStringList relaunchArguments(const QString& executable, qint64 oldPid, const std::optional<QString>& volume);

// Starts /bin/sh with those arguments, detached, so it outlives this process.
// False when it could not be started.
bool startRelaunchScript(const QString& executable, qint64 oldPid, const std::optional<QString>& volume);

}  // namespace tacta
