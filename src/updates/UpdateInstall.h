#pragma once

#include "platform/InstallCopy.h"
#include "updates/SafeUnpack.h"

#include <QString>

#include <functional>
#include <optional>

namespace tacta {

struct PreparedUpdate {
    QString tree;         // the unpacked copy, ready to be swapped in
    CopyVersion version;  // as its build-info.json says
};

struct PrepareResult {
    std::optional<PreparedUpdate> update;
    QString error;
};

// Unpacks a verified archive into `stagingTree` (a new folder) and checks
// that it is a copy of Tacta: bin/tacta an executable file, build-info.json
// naming `expectedBuild`, which must be higher than `runningBuild`. On any
// refusal the folder is gone again.
PrepareResult prepareUpdate(const QString& archive, const QString& stagingTree, const QString& expectedBuild,
                            const QString& runningBuild, const UnpackLimits& limits = {});
// The same from an open file (the one verified), read from its start.
PrepareResult prepareUpdate(int archiveFd, const QString& stagingTree, const QString& expectedBuild,
                            const QString& runningBuild, const UnpackLimits& limits = {});

// Swaps the prepared tree in for the copy at `bundleRoot` in one step. The
// copy there is checked again first: it must still be older. None: done.
std::optional<QString> installPrepared(const PreparedUpdate& update, const QString& bundleRoot,
                                       const std::function<void(InstallStage)>& onStage = {});

// Why the copy at `bundleRoot` may not replace itself: another user could
// change it or the folder it lies in (a shared folder such as /tmp), and so
// swap in their own copy or have the clean-up remove their files. Root and
// the user running may own them; writable by the group only where the group
// is the owner's own. None: it may.
std::optional<QString> sharedCopyProblem(const QString& bundleRoot);

// Removes what an install killed half-way left beside `bundleRoot`, never
// following a link, and nothing at all where others may change that folder.
void removeInstallLeftovers(const QString& bundleRoot);

}  // namespace tacta
