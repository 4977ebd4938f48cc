#pragma once

#include "model/Graphemes.h"

#include <QString>
#include <QStringList>

namespace tacta {

// Longest name the store gives a sound, in user-perceived characters.
inline constexpr int kMaxSoundNameLength = 60;

// `base` (or "Sound" when empty) cut to 60 characters, then followed by " 2",
// " 3", ... until no name in `taken` equals it.
QString uniqueSoundName(const QString& base, const QStringList& taken);

// A rename's text: trimmed at both ends, then cut to 60 characters; empty
// means "leave the name alone".
QString cleanedSoundName(const QString& text);

}  // namespace tacta
