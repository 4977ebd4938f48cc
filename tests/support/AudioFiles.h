#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace tacta::test {

// Real audio files for the tests, written and read with libsndfile.

// Writes `frames` frames of `channels` channels at `rate`; `value(frame,
// channel)` gives each sample. `format` is a full SF_FORMAT value
// (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...). False when the file cannot be written.
bool writeAudioFrames(const QString& path, int format, int rate, int channels, long frames,
                      const std::function<float(long, int)>& value);

// The same, failing the test when the file cannot be written.
void writeAudioFile(const QString& path, int format, int rate, int channels, long frames,
                    const std::function<float(long, int)>& value);

// Mono samples, repeated on every channel; false when the file cannot be written.
bool writeAudioFile(const QString& path, const std::vector<float>& samples, int rate, int channels, int format);

// A short 48 kHz mono WAV whose samples are all `level`.
void writeConstantWav(const QString& path, long frames, float level);

// A sine at `hz` with the given peak, `seconds` long.
std::vector<float> sine(double seconds, double hz, float peak, double rate = 48000);

struct WavFacts {
    int rate = 0;
    int channels = 0;
    int format = 0;
    qint64 frames = 0;
    std::vector<float> samples;  // interleaved
};

// Opens a file; none when it does not open.
std::optional<WavFacts> readAudioFile(const QString& path);

// A file's interleaved 16-bit samples.
std::vector<short> readShorts(const QString& path);

// Converts a file with the ffmpeg command, e.g. {"-c:a", "aac"}; false when it fails.
bool convertWithFfmpeg(const QString& from, const QString& to, const QStringList& codecArguments);

// Grows a file with zero bytes to exactly `bytes`.
bool padFile(const QString& path, qint64 bytes);

}  // namespace tacta::test
