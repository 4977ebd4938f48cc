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

// Swaps the prepared tree in for the copy at `bundleRoot` in one step. The
// copy there is checked again first: it must still be older. None: done.
std::optional<QString> installPrepared(const PreparedUpdate& update, const QString& bundleRoot,
                                       const std::function<void(InstallStage)>& onStage = {});

// Removes what an install killed half-way left beside `bundleRoot`.
void removeInstallLeftovers(const QString& bundleRoot);

}  // namespace tacta
