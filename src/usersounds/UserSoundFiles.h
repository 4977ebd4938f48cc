#pragma once

#include "usersounds/UserSoundError.h"

#include <QString>

#include <optional>
#include <vector>

namespace tacta {

// The audio-file work of the user-sound store, on top of the sound model's
// reader and WAV writer.

struct AudioFileLength {
    qint64 frames = 0;
    double sampleRate = 0;
};

// Any thread. Opens the file as audio to measure it; none when it does not open.
std::optional<AudioFileLength> measureAudioFile(const QString& path);

// Any thread. Decodes to 48 kHz mono, at most `maxSeconds` of it; samples that
// are not finite become 0.
Outcome<std::vector<float>> decodeMono48k(const QString& path, std::optional<double> maxSeconds);

// Any thread. Writes a 16-bit 48 kHz mono WAV under a temporary name in the
// same folder and renames it over `path`, so a failed write leaves the old
// file in place.
std::optional<UserSoundError> writeWAVReplacing(const std::vector<float>& samples, const QString& path);

// Any thread. True for a regular file (after following links); false for
// folders, pipes, sockets, devices and missing files.
bool isRegularFile(const QString& path);

}  // namespace tacta
