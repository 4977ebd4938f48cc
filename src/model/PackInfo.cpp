#include "model/PackInfo.h"

namespace tacta {

bool PackInfo::precedes(const PackInfo& a, const PackInfo& b)
{
    const auto kindA = static_cast<int>(a.manifest.type);
    const auto kindB = static_cast<int>(b.manifest.type);
    if (kindA != kindB)
        return kindA < kindB;
    // std::string compares bytes; for UTF-8 that is code-point order.
    return a.manifest.name < b.manifest.name;
}

}  // namespace tacta
