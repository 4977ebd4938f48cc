// An audio file as the pack loader and the import read it: libsndfile first,
// then the restricted FFmpeg path, resampled to 48 kHz mono.
#include "model/AudioFileReader.h"
#include "model/PackLoaderError.h"
#include "model/Sample.h"
#include "support/FuzzCheck.h"
#include "support/MemoryFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size)
{
    static tacta::fuzz::MemoryFile file;
    const std::string& path = file.write(data, size);
    // The import's limit keeps one input's output bounded.
    constexpr double kSeconds = 30.0;
    try {
        const std::vector<float> samples = tacta::PackLoader::readMono48k(path, kSeconds);
        // The resampler may add a few frames of tail beyond the limit, never a second.
        FUZZ_CHECK(samples.size() <= std::size_t((kSeconds + 1.0) * tacta::kStandardSampleRate));
    } catch (const tacta::PackLoaderError&) {
    } catch (const tacta::AudioFileError&) {
    }
    return 0;
}
