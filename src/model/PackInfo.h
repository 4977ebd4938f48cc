#pragma once

#include "model/PackManifest.h"

#include <string>

namespace tacta {

// One pack of the catalogue: its manifest and its folder in the resources
// (absolute path, UTF-8). Identified by manifest.id.
struct PackInfo {
    PackManifest manifest;
    std::string folder;

    const std::string& id() const { return manifest.id; }
    bool operator==(const PackInfo&) const = default;

    // The catalogue order: by kind in case order, then by name in plain
    // code-point order (case-sensitive). A strict order.
    static bool precedes(const PackInfo& a, const PackInfo& b);
};

}  // namespace tacta

template <>
struct std::hash<tacta::PackInfo> {
    std::size_t operator()(const tacta::PackInfo& info) const noexcept
    {
        return tacta::hashValue(info.manifest) ^ (std::hash<std::string>{}(info.folder) << 1);
    }
};
