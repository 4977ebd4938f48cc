// settings.json as the settings store reads it; what reads must save and read back the same.
#include "model/Settings.h"
#include "model/StoredJson.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using tacta::Settings;
    const auto settings = tacta::decodeStoredJSON<Settings>(tacta::fuzz::bytes(data, size), &Settings::fromJson);
    if (!settings)
        return 0;
    FUZZ_CHECK(settings->volume >= 0.0 && settings->volume <= 1.0);
    FUZZ_CHECK(settings->stereoWidth >= 0.0 && settings->stereoWidth <= 1.0);
    FUZZ_CHECK(settings->schemaVersion >= 1);
    const auto again = tacta::decodeStoredJSON<Settings>(tacta::encodeStoredJSON(settings->toJson()), &Settings::fromJson);
    FUZZ_CHECK(again == settings);
    return 0;
}
