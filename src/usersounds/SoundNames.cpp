#include "usersounds/SoundNames.h"

#include <QTextBoundaryFinder>

namespace tacta {

QString firstCharacters(const QString& text, int count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int characters = 0;
    qsizetype position = 0;
    while (characters < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        position = next;
        ++characters;
    }
    return text.left(position);
}

QString uniqueSoundName(const QString& base, const QStringList& taken)
{
    const QString candidate = base.isEmpty() ? QStringLiteral("Sound") : firstCharacters(base, kMaxSoundNameLength);
    if (!taken.contains(candidate))
        return candidate;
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
