// user-sounds.json as the user-sound store reads it; what reads must save and read back the same.
#include "model/StoredJson.h"
#include "support/FuzzCheck.h"
#include "usersounds/UserSound.h"

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    using tacta::UserSoundsFile;
    const auto file =
        tacta::decodeStoredJSON<UserSoundsFile>(tacta::fuzz::bytes(data, size), &tacta::decodeUserSoundsFile);
    if (!file)
        return 0;
    const auto again = tacta::decodeStoredJSON<UserSoundsFile>(
        tacta::encodeStoredJSON(tacta::encodeUserSoundsFile(file->sounds)), &tacta::decodeUserSoundsFile);
    FUZZ_CHECK(again && again->sounds == file->sounds);
    return 0;
}
