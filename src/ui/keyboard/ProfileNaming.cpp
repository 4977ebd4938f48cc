/*
 * Finds free profile names by asking Profile::nameProblem about each candidate, so the rules for a
 * valid name stay in one place.
 */
#include "ui/keyboard/ProfileNaming.h"

#include "model/Graphemes.h"

namespace tacta {

namespace {

constexpr qsizetype kNumberedBase = 27;

}  // namespace

QString uniqueProfileName(const QString& base, const QList<Profile>& profiles)
{
    if (!Profile::nameProblem(base, profiles))
        return base;
    // Counting starts at 2 because the bare base stands for the first: with "Work" and "Work 2"
    // taken, the result is "Work 3".
    for (qint64 n = 2;; ++n) {
        const QString number = QString::number(n);
        // Room for the space and the number within the limit.
        const qsizetype room = std::min<qsizetype>(kNumberedBase, Profile::kNameLimit - 1 - number.size());
        // Cuts by whole visible characters, so an accented letter or emoji is not split.
        const QString candidate = firstCharacters(base, room) + u' ' + number;
        if (!Profile::nameProblem(candidate, profiles))
            return candidate;
    }
}

// "Work" gives "Work Copy", or "Work Copy 2" when that is taken.
QString duplicateProfileName(const QString& name, const QList<Profile>& profiles)
{
    return uniqueProfileName(firstCharacters(name, Profile::kNameLimit) + QStringLiteral(" Copy"), profiles);
}

}  // namespace tacta
