#include "model/AudioFileReader.h"

#include "model/AudioDecoder.h"
#include "model/PackLoaderError.h"
#include "model/Sample.h"
#include "model/StreamResampler.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>

namespace tacta {

std::unique_ptr<AudioDecoder> openAudioDecoder(const std::string& path)
{
    std::error_code error;
    // A FIFO or device would block or never end; only plain files are audio files here.
    if (!std::filesystem::is_regular_file(path, error))
        return nullptr;
    if (auto decoder = openSndfileDecoder(path))
        return decoder;
    // FFmpeg only for what its name says is AAC; the rest is libsndfile's.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension != ".m4a" && extension != ".aac" && extension != ".mp4")
        return nullptr;
    return openFfmpegDecoder(path);
}

namespace PackLoader {

namespace {

constexpr std::size_t kChunkFrames = 8192;
// Frame counts are 32-bit: longer files (over a day at 48 kHz) are refused.
constexpr std::uint64_t kMaxFrames = UINT32_MAX;

}  // namespace

std::vector<float> readMono48k(const std::string& path, std::optional<double> maxSeconds)
{
    const std::string name = std::filesystem::path(path).filename().string();
    auto decoder = openAudioDecoder(path);
    if (!decoder)
        throw PackLoaderError::unreadable(name);
    const double rate = decoder->sampleRate();
    if (!(rate > 0.0) || !std::isfinite(rate))
        throw PackLoaderError::unreadable(name);

    std::uint64_t limit = kMaxFrames + 1;
    if (maxSeconds) {
        const double frames = std::floor(rate * *maxSeconds);
        if (!(frames >= 1.0))
            return {};
        limit = std::min<std::uint64_t>(kMaxFrames, static_cast<std::uint64_t>(std::min(frames, 1e19)));
    }

    const bool convert = rate != kStandardSampleRate;
    std::optional<StreamResampler> resampler;
    if (convert) {
        resampler.emplace(rate);
        if (!resampler->valid())
            throw PackLoaderError::unreadable(name);
    }

    std::vector<float> out;
    std::vector<float> chunk(kChunkFrames);
    std::uint64_t total = 0;
    while (total < limit) {
        const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(kChunkFrames, limit - total));
        const std::size_t got = decoder->readMono(chunk.data(), wanted);
        if (got == 0)
            break;
        total += got;
        if (total > kMaxFrames)
            throw PackLoaderError::unreadable(name);
        const std::span<const float> frames(chunk.data(), got);
        if (!convert)
            out.insert(out.end(), frames.begin(), frames.end());
        else if (!resampler->process(frames, out))
            throw PackLoaderError::unreadable(name);
    }
    if (convert && !resampler->finish(out))
        throw PackLoaderError::unreadable(name);
    return out;
}

std::vector<float> resampleTo48k(std::vector<float> samples, double rate)
{
    if (rate == kStandardSampleRate)
        return samples;
    if (!(rate > 0.0) || !std::isfinite(rate))
        throw PackLoaderError::unreadable("recording");
    StreamResampler resampler(rate);
    if (!resampler.valid())
        throw PackLoaderError::unreadable("audio");
    std::vector<float> out;
    out.reserve(static_cast<std::size_t>(static_cast<double>(samples.size()) * kStandardSampleRate / rate) + 16);
    if (!resampler.process(samples, out) || !resampler.finish(out))
        throw PackLoaderError::unreadable("audio");
    return out;
}

}  // namespace PackLoader

}  // namespace tacta
