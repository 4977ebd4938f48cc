#pragma once

#include "platform/InstallCopy.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace tacta {

// What moving the running copy into ~/Applications needs to know and do.
struct MoveEnvironment {
    QString executable;               // the running program, /proc/self/exe
    QString home;                     // the user's home folder
    QString dataHome;                 // $XDG_DATA_HOME (launcher entry and icons go here)
    QString configHome;               // $XDG_CONFIG_HOME (the autostart entry)
    QStringList removableMounts;      // see removableMountPoints
    CopyVersion version;              // this copy's version
    // Starts `executable` once this process has gone (unmounting `volume`
    // afterwards) and asks this process to quit; false when it could not.
    std::function<bool(const QString& executable, const std::optional<QString>& volume)> relaunch;

    // The environment of this process, relaunching through SingleInstance.
    static MoveEnvironment current();
};

struct MoveResult {
    // A copy was installed (the relaunch was asked for, unless `error` says otherwise).
    bool installed = false;
    std::optional<QString> error;
};

// Main thread. Copies the running tree into ~/Applications/Tacta (made when
// missing), replacing an older copy in one step; then makes the new copy
// startable from the launcher, points an autostart entry that named the old
// place at the new one, and relaunches from there. Nothing installed: the
// running copy already is ~/Applications/Tacta. When the relaunch cannot be
// started the error says so and this copy keeps running.
MoveResult moveToApplications(const MoveEnvironment& environment);

// The launcher entry for a copy whose program is `executable`.
QString launcherEntryText(const QString& executable);

}  // namespace tacta
