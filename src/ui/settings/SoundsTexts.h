#pragma once

#include "model/PackInfo.h"
#include "model/PackType.h"

#include <QString>

#include <optional>
#include <vector>

namespace tacta::settings {

// The kind's name as shown: the stored name with a capital ("Linear").
QString packTypeName(PackType type);
// The named colour of the kind's pill.
QString packTypeColor(PackType type);

// The hint under the library header.
QString libraryHint(std::optional<PackType> filter);

// The packs the library shows: every switch under "All" (no fun packs), else
// every pack of the catalogue (switches, then fun packs) of that kind.
std::vector<PackInfo> visiblePacks(const std::vector<PackInfo>& switches, const std::vector<PackInfo>& fun,
                                   std::optional<PackType> filter);

// The now-playing card's profile line; none when there is a single profile
// without keys of their own. Profile “Default” · 3 keys with their own sound
std::optional<QString> profileLine(qsizetype profileCount, const QString& profileName, qsizetype ownSoundKeys);

}  // namespace tacta::settings
