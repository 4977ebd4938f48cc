/*
 * Moves an unreadable document aside under a timestamped name and limits how many such copies
 * remain. setAside picks a free name, renames the entry and only then lists the folder, so the new
 * copy counts towards the limit. The listing recognises copies by parsing their names, so the
 * format setAsideName writes and the pattern stampOf reads must change together.
 */
#include "model/SetAside.h"

#include "platform/OwnEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace tacta {

namespace {

const QString kSuffix = QStringLiteral(".corrupt");

struct Stamp {
    QString time;  // "20261218T060316Z": sorts as the moments do
    int count = 1;
};

std::optional<Stamp> stampOf(const QString& name, const QString& entry)
{
    // At most nine digits are accepted after the dash, so toInt() cannot overflow.
    static const QRegularExpression form(QStringLiteral("^(\\d{8}T\\d{6}Z)(?:-([1-9]\\d{0,8}))?$"));
    if (!entry.startsWith(name + QLatin1Char('.')) || !entry.endsWith(kSuffix))
        return std::nullopt;
    // For the name "a", the entry "a.corrupt" passes both tests above although its dot is shared.
    // The length is then -1, mid() returns "corrupt", and the pattern rejects it.
    const QString middle = entry.mid(name.size() + 1, entry.size() - name.size() - 1 - kSuffix.size());
    const QRegularExpressionMatch match = form.match(middle);
    if (!match.hasMatch())
        return std::nullopt;
    return Stamp{match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()};
}

}  // namespace

QString setAsideName(const QString& name, const QDateTime& now, const std::function<bool(const QString&)>& taken)
{
    const QString stem = name + QLatin1Char('.') + now.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
    QString candidate = stem + kSuffix;
    // The first name carries no number, so the second within the same second ends in "-2.corrupt".
    for (int n = 2; taken(candidate); ++n)
        candidate = stem + QLatin1Char('-') + QString::number(n) + kSuffix;
    return candidate;
}

QStringList setAsidesOf(const QString& name, const QStringList& entries)
{
    std::vector<std::pair<Stamp, QString>> found;
    for (const QString& entry : entries) {
        if (const auto stamp = stampOf(name, entry))
            found.emplace_back(*stamp, entry);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        // Swapping a and b in effect: the greater stamp comes first. The count is compared as a
        // number, so "-10" ranks as newer than "-9", which text order would reverse.
        return std::tie(a.first.time, a.first.count) > std::tie(b.first.time, b.first.count);
    });
    QStringList names;
    for (const auto& [stamp, entry] : found)
        names << entry;
    return names;
}

QStringList setAsidesIn(const QString& folder, const QString& name)
{
    return setAsidesOf(name, QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                        | QDir::NoDotAndDotDot,
                                                    QDir::Unsorted));
}

bool setAside(const QString& path, int ownSteps, const QDateTime& now)
{
    const QFileInfo info(path);
    const QString folder = info.path();
    const QString name = info.fileName();
    const QString aside = setAsideName(name, now, [&](const QString& candidate) {
        const OwnEntryKind kind = ownEntryKind(folder + QLatin1Char('/') + candidate, ownSteps);
        // Unreachable counts as free because otherwise a folder that cannot be reached would make
        // every candidate taken and the search would never end. The rename then decides the
        // outcome.
        return kind != OwnEntryKind::Missing && kind != OwnEntryKind::Unreachable;
    });
    if (!renameOwnEntry(path, aside, ownSteps))
        return false;
    // Newest first, so with seven copies and a limit of five, indexes 5 and 6 are removed. A
    // failed removal does not change the result, which speaks only of the move.
    const QStringList kept = setAsidesIn(folder, name);
    // A folder set aside (one stood in a document's place) may hold anything: it stays.
    for (qsizetype i = kKeptSetAsides; i < kept.size(); ++i)
        removeOwnEntry(folder + QLatin1Char('/') + kept[i], ownSteps);
    return true;
}

}  // namespace tacta
