#pragma once

#include <span>
#include <string>

namespace tacta::PackLoader {

// Writes 48 kHz mono samples as a 16-bit PCM file (WAV; AIFF or CAF by the
// extension ".aif"/".aiff"/".caf"), clamping into -1...1 (NaN becomes -1).
// An empty array writes one silent frame. The file is written beside the
// target under a temporary name and renamed over it, so a failed write leaves
// any old file as it was. Throws AudioFileError on failure.
void writeWAV(std::span<const float> samples, const std::string& path);

}  // namespace tacta::PackLoader
