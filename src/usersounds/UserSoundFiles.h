#pragma once

#include "usersounds/UserSoundError.h"

#include <QString>

#include <optional>
#include <vector>

namespace tacta {

// The audio-file work of the user-sound store, on top of the sound model's
// decoders and WAV writer. Every function may run on any thread.

// The length in seconds of a file chosen for import, read through to its end.
// A file that does not open as audio is refused as unreadable; a failure
// midway gives the decoder's error.
Outcome<double> measureImport(const QString& path);

// Decodes a file to 48 kHz mono, all of it or its first `maxSeconds`.
Outcome<std::vector<float>> decodeMono48k(const QString& path, std::optional<double> maxSeconds = std::nullopt);

// The frame count of a WAV file, none when it does not open.
std::optional<qint64> wavFrameCount(const QString& path);

// Writes a 16-bit 48 kHz mono WAV file through a temporary file renamed over
// `path`, so a failed write leaves the old file in place.
std::optional<UserSoundError> writeWAVReplacing(const std::vector<float>& samples, const QString& path);

// True for a regular file (after following links); false for folders, pipes,
// sockets, devices and missing files.
bool isRegularFile(const QString& path);

}  // namespace tacta
