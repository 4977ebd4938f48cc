// A pack's manifest.json as the pack loader reads it.
#include "model/PackManifest.h"
#include "support/FuzzCheck.h"

#include <QJsonDocument>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    const auto manifest = tacta::parsePackManifest(tacta::fuzz::bytes(data, size));
    if (!manifest)
        return 0;
    // The results are dropped: for each slot the lookups only have to return without crashing.
    for (const tacta::Slot slot : tacta::kAllSlots) {
        (void)manifest->pressFiles(slot);
        (void)manifest->releaseFiles(slot);
    }
    (void)manifest->allFiles();
    const auto again = tacta::parsePackManifest(QJsonDocument(tacta::encodePackManifest(*manifest)).toJson());
    // Both sides are optionals and manifest holds a value here, so an encoding that no longer
    // parses fails the check too.
    FUZZ_CHECK(again == manifest);
    return 0;
}
