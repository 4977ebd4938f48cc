// stats.json as the statistics store reads it; what reads must save and read back the same.
#include "model/StoredJson.h"
#include "stats/StatsJson.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using tacta::StatsData;
    const auto stats = tacta::decodeStoredJSON<StatsData>(tacta::fuzz::bytes(data, size), &tacta::statsFromJson);
    if (!stats)
        return 0;
    const auto again =
        tacta::decodeStoredJSON<StatsData>(tacta::encodeStoredJSON(tacta::statsToJson(*stats)), &tacta::statsFromJson);
    FUZZ_CHECK(again == stats);
    return 0;
}
