#pragma once

#include "usersounds/UserSoundError.h"

#include <QString>

#include <optional>
#include <vector>

namespace tacta {

// The audio-file work of the user-sound store, on top of the sound model's
// decoders and WAV writer. Every function may run on any thread.

// An imported file: its first 30 s at 48 kHz mono, and its whole length.
struct DecodedImport {
    std::vector<float> samples;
    double seconds = 0;
};

// Decodes a file chosen for import. A file that does not open as audio is
// refused as unreadable; a failure midway gives the decoder's error.
Outcome<DecodedImport> decodeImport(const QString& path, double keptSeconds);

// Decodes a whole file to 48 kHz mono.
Outcome<std::vector<float>> decodeMono48k(const QString& path);

// The frame count of a WAV file, none when it does not open.
std::optional<qint64> wavFrameCount(const QString& path);

// Writes a 16-bit 48 kHz mono WAV file through a temporary file renamed over
// `path`, so a failed write leaves the old file in place.
std::optional<UserSoundError> writeWAVReplacing(const std::vector<float>& samples, const QString& path);

// True for a regular file (after following links); false for folders, pipes,
// sockets, devices and missing files.
bool isRegularFile(const QString& path);

}  // namespace tacta
