// A profile file as the profile store reads it; what reads must save and read back the same.
#include "model/Profile.h"
#include "model/StoredJson.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using tacta::Profile;
    const auto profile = tacta::decodeStoredJSON<Profile>(tacta::fuzz::bytes(data, size), &Profile::fromJson);
    if (!profile)
        return 0;
    for (auto it = profile->overrides.cbegin(); it != profile->overrides.cend(); ++it) {
        const auto code = tacta::parseKeyCodeText(it.key());
        FUZZ_CHECK(code && *code < 128);
    }
    const auto again = tacta::decodeStoredJSON<Profile>(tacta::encodeStoredJSON(profile->toJson()), &Profile::fromJson);
    FUZZ_CHECK(again == profile);
    return 0;
}
