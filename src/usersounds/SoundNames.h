#pragma once

#include <QString>
#include <QStringList>

namespace tacta {

// Longest name the store gives a sound, in user-perceived characters.
inline constexpr int kMaxSoundNameLength = 60;

// The first `count` user-perceived characters of `text`.
QString firstCharacters(const QString& text, int count);

// `base` (or "Sound" when empty) cut to 60 characters, then followed by " 2",
// " 3", ... until no name in `taken` equals it.
QString uniqueSoundName(const QString& base, const QStringList& taken);

// A rename's text: trimmed at both ends, then cut to 60 characters; empty
// means "leave the name alone".
QString cleanedSoundName(const QString& text);

}  // namespace tacta
