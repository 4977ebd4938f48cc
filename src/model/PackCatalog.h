#pragma once

#include "model/PackInfo.h"

#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tacta {

// The sound packs in the resources: "Packs" (switch packs) and "FunPacks",
// read once on first use, sorted, and indexed by id. Safe from any thread:
// one lock guards the build and every read; nothing under it calls back here.
class PackCatalog {
public:
    struct Contents {
        std::vector<PackInfo> switches;  // "Packs", in catalogue order
        std::vector<PackInfo> fun;  // "FunPacks", in catalogue order
        // The first pack with an id wins: switch packs before fun packs.
        std::unordered_map<std::string, PackInfo> byId;
    };

    // Reads the packs under `resourceFolder` (none: both lists empty).
    explicit PackCatalog(std::optional<QString> resourceFolder);

    // Any thread. Builds the catalogue on the first call; later calls hand out
    // the same immutable contents.
    std::shared_ptr<const Contents> load();

    // Any thread. The pack with this id, or none.
    std::optional<PackInfo> pack(const std::string& id);
    // Any thread. Switch packs followed by fun packs.
    std::vector<PackInfo> all();
    std::vector<PackInfo> switchPacks();
    std::vector<PackInfo> funPacks();

    // One group per kind (in case order) that has a pack in `packs`, each
    // keeping the input order.
    static std::vector<std::pair<PackType, std::vector<PackInfo>>> byType(const std::vector<PackInfo>& packs);

    // Every readable pack in `folder`, sorted; unreadable entries are skipped silently.
    static std::vector<PackInfo> scan(const QString& folder);

private:
    std::optional<QString> m_resourceFolder;
    std::mutex m_mutex;
    std::shared_ptr<const Contents> m_contents;
};

}  // namespace tacta
