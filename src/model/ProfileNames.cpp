/*
 * Derives profile ids from names, checks names the user enters and puts profiles in display order.
 * Ids and length limits work on grapheme clusters, so an accented letter or other combined
 * character is never cut in half. An id is made unique against the set the caller passes in, while
 * a name is compared with the profiles themselves.
 */
#include "model/Profile.h"

#include "model/Graphemes.h"

#include <QCollator>

#include <algorithm>

namespace tacta {

namespace {

// A cluster counts as a letter or number by its first code point.
bool isLetterOrNumber(QStringView cluster)
{
    // value(0) gives 0 for an empty cluster, which is neither letter nor number.
    const char32_t first = cluster.toUcs4().value(0);
    return QChar::isLetterOrNumber(first);
}

constexpr qsizetype kIdLimit = 40;

}  // namespace

QString Profile::makeId(const QString& name, const QSet<QString>& taken)
{
    const QString lower = name.toLower();
    QString dashed;
    for (QStringView cluster : graphemes(lower)) {
        if (isLetterOrNumber(cluster))
            dashed += cluster;
        else
            dashed += u'-';
    }
    // Splitting and rejoining collapses runs of dashes and drops those at the ends: "Café 2!"
    // becomes "café-2-", then "café-2". A name of symbols alone leaves nothing and falls back to
    // "profile".
    const QString joined = dashed.split(u'-', Qt::SkipEmptyParts).join(u'-');
    const QString base = joined.isEmpty() ? QStringLiteral("profile") : firstCharacters(joined, kIdLimit);
    if (!taken.contains(base))
        return base;
    // The number comes after the cut to kIdLimit, so a numbered id can be longer than the limit.
    // With "café-2" taken, the first candidate is "café-2-2".
    for (qint64 n = 2;; ++n) {
        const QString candidate = base + u'-' + QString::number(n);
        if (!taken.contains(candidate))
            return candidate;
    }
}

std::optional<QString> Profile::nameProblem(const QString& name, const QList<Profile>& profiles,
                                            const std::optional<QString>& except)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Give the profile a name.");
    if (graphemeCount(trimmed) > kNameLimit)
        return QStringLiteral("Keep it to %1 characters or fewer.").arg(kNameLimit);
    for (const Profile& p : profiles) {
        // Lets a profile keep its own name, or change only its case, when its id is given as
        // `except`.
        if (except && p.id == *except)
            continue;
        if (trimmed.compare(p.name, Qt::CaseInsensitive) == 0)
            return QStringLiteral("You already have a profile called “%1”.").arg(trimmed);
    }
    return std::nullopt;
}

void Profile::sortProfiles(QList<Profile>& profiles, const QLocale& locale)
{
    QCollator collator(locale);
    // Digits compare by value, so "Set 2" comes before "Set 10".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QString defaultId = QStringLiteral("default");
    std::stable_sort(profiles.begin(), profiles.end(), [&](const Profile& a, const Profile& b) {
        const bool aDefault = a.id == defaultId;
        const bool bDefault = b.id == defaultId;
        // The default profile goes first whatever its name. Two entries with that id compare as
        // equal, which keeps the ordering valid for the sort.
        if (aDefault || bDefault)
            return aDefault && !bDefault;
        return collator.compare(a.name, b.name) < 0;
    });
}

}  // namespace tacta
