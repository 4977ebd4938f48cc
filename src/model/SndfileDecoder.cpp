/*
 * Opens an audio file through libsndfile and hands it out as mono float frames, one chunk at a
 * time. openSndfileDecoder() checks the extension first and the parsed header second, and only
 * then builds the decoder, which owns the handle from there on. The constructor divides by the
 * channel count, so it relies on that header check.
 */
#include "model/AudioDecoder.h"

#include "model/PackLoaderError.h"

#include <sndfile.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <vector>

namespace tacta {

namespace {

// Interleaved samples read per chunk, whatever the channel count.
constexpr std::size_t kChunkSamples = 16384;

class SndfileDecoder final : public AudioDecoder {
public:
    SndfileDecoder(SNDFILE* file, const SF_INFO& info)
        : m_file(file)
        , m_info(info)
    {
        const auto channels = static_cast<std::size_t>(m_info.channels);
        // Whole frames only: 16384 samples hold 8192 stereo frames or 2730 frames of six channels.
        m_chunkFrames = std::max<std::size_t>(1, kChunkSamples / channels);
        m_chunk.resize(m_chunkFrames * channels);
    }
    ~SndfileDecoder() override { sf_close(m_file); }

    double sampleRate() const override { return m_info.samplerate; }

    std::size_t readMono(float* out, std::size_t maxFrames) override
    {
        const auto channels = static_cast<std::size_t>(m_info.channels);
        // One call gives at most one chunk, so the caller may get fewer frames than it asked for
        // and has to call again until 0 comes back.
        const std::size_t wanted = std::min(maxFrames, m_chunkFrames);
        const sf_count_t got = sf_readf_float(m_file, m_chunk.data(), static_cast<sf_count_t>(wanted));
        // No frames means the end of the file only while libsndfile reports no error; otherwise
        // this throws.
        if (got <= 0) {
            if (sf_error(m_file) != SF_ERR_NO_ERROR)
                throw AudioFileError(sf_strerror(m_file));
            return 0;
        }
        const auto frames = static_cast<std::size_t>(got);
        if (channels == 1) {
            std::copy_n(m_chunk.data(), frames, out);
            return frames;
        }
        // Averaging keeps the mix within the range of its channels: 0.5 and 1.0 give 0.75, where a
        // plain sum would give 1.5.
        const float scale = 1.0f / static_cast<float>(channels);
        for (std::size_t f = 0; f < frames; ++f) {
            float sum = 0.0f;
            for (std::size_t c = 0; c < channels; ++c)
                sum += m_chunk[f * channels + c];
            out[f] = sum * scale;
        }
        return frames;
    }

private:
    SNDFILE* m_file;
    SF_INFO m_info;
    std::size_t m_chunkFrames = 1;
    std::vector<float> m_chunk;
};

// The container formats a file name's extension promises. libsndfile picks
// its parser from the content, so without this check a ".wav" could reach
// any of its parsers.
std::vector<int> promisedFormats(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // The parameter is unsigned because tolower() is undefined for negative values, which
    // non-ASCII bytes can be as plain char.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".wav" || extension == ".wave")
        return {SF_FORMAT_WAV, SF_FORMAT_WAVEX, SF_FORMAT_RF64};
    if (extension == ".aif" || extension == ".aiff" || extension == ".aifc")
        return {SF_FORMAT_AIFF};
    if (extension == ".caf")
        return {SF_FORMAT_CAF};
    if (extension == ".mp3")
        return {SF_FORMAT_MPEG};
    if (extension == ".flac")
        return {SF_FORMAT_FLAC};
    if (extension == ".ogg" || extension == ".oga")
        return {SF_FORMAT_OGG};
    return {};
}

}  // namespace

std::unique_ptr<AudioDecoder> openSndfileDecoder(const std::string& path)
{
    const std::vector<int> promised = promisedFormats(path);
    if (promised.empty())
        return nullptr;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return nullptr;
    // The mask strips the sample encoding and byte order, leaving just the container type to
    // compare.
    if (std::find(promised.begin(), promised.end(), info.format & SF_FORMAT_TYPEMASK) == promised.end()
        || info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        return nullptr;
    }
    return std::make_unique<SndfileDecoder>(file, info);
}

}  // namespace tacta
