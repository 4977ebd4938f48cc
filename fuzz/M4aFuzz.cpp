// The restricted FFmpeg path alone (M4A/AAC, ALAC), which libsndfile's formats
// would otherwise reach only rarely.
#include "model/AudioDecoder.h"
#include "model/PackLoaderError.h"
#include "support/FuzzCheck.h"
#include "support/MemoryFile.h"

#include <cmath>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static tacta::fuzz::MemoryFile file;
    auto decoder = tacta::openFfmpegDecoder(file.write(data, size));
    if (!decoder)
        return 0;
    FUZZ_CHECK(decoder->sampleRate() > 0.0);
    std::vector<float> chunk(4096);
    // At most a minute at the highest AAC rate: bounded work per input.
    std::size_t total = 0;
    try {
        while (total < 96000 * 60) {
            const std::size_t got = decoder->readMono(chunk.data(), chunk.size());
            FUZZ_CHECK(got <= chunk.size());
            if (got == 0)
                break;
            total += got;
        }
    } catch (const tacta::AudioFileError&) {
    }
    return 0;
}
