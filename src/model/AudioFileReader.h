#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tacta::PackLoader {

// Decodes an audio file (WAV, AIFF, CAF, MP3 and the other formats libsndfile
// reads; M4A/AAC through a locked-down FFmpeg) to 48 kHz mono float samples.
// With `maxSeconds`, reads at most floor(file rate x maxSeconds) source frames.
// Decodes in chunks and mixes down as it goes, so no declared length is
// allocated up front. Loading threads only.
// Throws PackLoaderError::unreadable(file name) when the file cannot be opened
// or converted, AudioFileError when reading fails midway.
// Gives an empty array for a file without frames.
std::vector<float> readMono48k(const std::string& path, std::optional<double> maxSeconds = std::nullopt);

// Mono samples at `rate` converted to 48 kHz (unchanged at 48 kHz). Used for
// recordings. Throws PackLoaderError::unreadable("recording") for a rate that
// gives no usable format.
std::vector<float> resampleTo48k(std::vector<float> samples, double rate);

}  // namespace tacta::PackLoader
