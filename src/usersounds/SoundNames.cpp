/*
 * Makes names for sounds: one free among those taken, or one tidied from typed text.
 */
#include "usersounds/SoundNames.h"

namespace tacta {

QString uniqueSoundName(const QString& base, const QStringList& taken)
{
    const QString candidate = base.isEmpty() ? QStringLiteral("Sound") : firstCharacters(base, kMaxSoundNameLength);
    if (!taken.contains(candidate))
        return candidate;
    // With "Kick" and "Kick 2" taken, the result is "Kick 3". The comparison is case-sensitive, so
    // "kick" does not block "Kick".
    for (qint64 n = 2;; ++n) {
        QString numbered = candidate + QLatin1Char(' ') + QString::number(n);
        if (!taken.contains(numbered))
            return numbered;
    }
}

QString cleanedSoundName(const QString& text)
{
    return firstCharacters(text.trimmed(), kMaxSoundNameLength);
}

}  // namespace tacta
