#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace tacta::test {

// Writes `frames` frames of `channels` channels at `rate` with libsndfile;
// `value(frame, channel)` gives each sample. `format` is a full SF_FORMAT value.
void writeAudioFile(const QString& path, int format, int rate, int channels, long frames,
                    const std::function<float(long, int)>& value);

// A short 48 kHz mono WAV whose samples are all `level`.
void writeConstantWav(const QString& path, long frames, float level);

// Reads a file's interleaved 16-bit samples back.
std::vector<short> readShorts(const QString& path);

// A file of the source tree's test data.
QString testDataFile(const QString& name);

}  // namespace tacta::test
