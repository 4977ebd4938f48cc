#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tacta::test {

// Real audio files for the import and store tests.

// A sine at `hz` with the given peak, `seconds` long.
std::vector<float> sine(double seconds, double hz, float peak, double rate = 48000);

// Writes mono samples (repeated on every channel) through libsndfile in the
// given major format and subtype (SF_FORMAT_WAV | SF_FORMAT_PCM_16, ...).
bool writeAudioFile(const QString& path, const std::vector<float>& samples, int rate, int channels, int format);

// Converts a file with the ffmpeg command, e.g. {"-c:a", "aac"}; false when it fails.
bool convertWithFfmpeg(const QString& from, const QString& to, const QStringList& codecArguments);

struct WavFacts {
    int rate = 0;
    int channels = 0;
    int format = 0;
    qint64 frames = 0;
    std::vector<float> samples;
};

// Opens a file with libsndfile; none when it does not open.
std::optional<WavFacts> readAudioFile(const QString& path);

// Grows a file with zero bytes to exactly `bytes`.
bool padFile(const QString& path, qint64 bytes);

}  // namespace tacta::test
