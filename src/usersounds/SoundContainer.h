#pragma once

#include <QByteArray>
#include <QString>

namespace tacta {

// The audio container a file's first bytes announce.
enum class SoundContainer { Unknown, Wave, Aiff, Caf, Mp3, Mpeg4 };

// How many leading bytes soundContainerOf needs.
inline constexpr qsizetype kSoundContainerHeadBytes = 12;

// Reads the container from the file's first bytes (magic numbers only). Pure.
SoundContainer soundContainerOf(const QByteArray& head);

// Whether a file named with `extension` (any case) may hold `container`: the
// decoders guess the format from the content, so a file is handed to them
// only when its content is what its name says.
bool containerFitsExtension(SoundContainer container, const QString& extension);

// The container of the file at `path` (never waits on a pipe); Unknown when
// it cannot be read.
SoundContainer soundContainerOfFile(const QString& path);

}  // namespace tacta
