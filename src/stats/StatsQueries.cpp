/*
 * Answers questions about the stored days without changing them or keeping anything between calls.
 * streak and lastDays step through the calendar and look up each date's key, so a day without an
 * entry shows as a gap or a zero; top goes through the map itself and sums by name.
 */
#include "stats/StatsQueries.h"

#include <algorithm>

namespace tacta::stats {

// The zero padding makes keys sort by date as text: without it 2024-3-10 would come before
// 2024-3-7.
QString dayKey(QDate date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

QString dayKey(const QDateTime& date, const QTimeZone& zone)
{
    // The zone settles the day: 23:30 UTC on 7 March falls on 8 March one hour further east.
    return dayKey(date.toTimeZone(zone).date());
}

namespace {
bool countsTowardStreak(const QMap<QString, DayStats>& days, QDate date)
{
    const auto it = days.constFind(dayKey(date));
    return it != days.constEnd() && it->total >= kStreakDayThreshold;
}
}  // namespace

std::int64_t streak(const QMap<QString, DayStats>& days, const QDateTime& now, const QTimeZone& zone)
{
    QDate day = now.toTimeZone(zone).date();
    // A day still short of the threshold neither breaks nor extends the run while it lasts.
    if (!countsTowardStreak(days, day))
        day = day.addDays(-1);
    std::int64_t n = 0;
    // With 20 today, then 80, 50 and 49 going back, the walk starts at yesterday, stops at the 49
    // and returns 2.
    while (day.isValid() && countsTowardStreak(days, day)) {
        ++n;
        day = day.addDays(-1);
    }
    return n;
}

std::vector<DayTotal> lastDays(const QMap<QString, DayStats>& days, int count, const QDateTime& now,
                               const QTimeZone& zone)
{
    std::vector<DayTotal> result;
    if (count <= 0)
        return result;
    // A negative count, turned away above, would become a huge size here.
    result.reserve(std::size_t(count));
    const QDate today = now.toTimeZone(zone).date();
    // For a count of 3 the offsets are -2, -1 and 0, which puts today last.
    for (int offset = -(count - 1); offset <= 0; ++offset) {
        const QDate date = today.addDays(offset);
        if (!date.isValid())
            continue;
        const auto it = days.constFind(dayKey(date));
        result.push_back({date, it == days.constEnd() ? 0 : it->total});
    }
    return result;
}

std::vector<NamedCount> top(CountField field, const QMap<QString, DayStats>& days, int count)
{
    QMap<QString, std::int64_t> sums;
    for (const DayStats& day : days) {
        const StatsCounts& counts = field == CountField::rows    ? day.rows
                                    : field == CountField::packs ? day.packs
                                                                 : day.apps;
        // A name met for the first time starts at 0.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            addCount(sums[it.key()], it.value());
    }
    std::vector<NamedCount> result;
    result.reserve(std::size_t(sums.size()));
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        result.push_back({it.key(), it.value()});
    // The map is in name order already, so a stable sort by count keeps equal
    // counts by name.
    std::stable_sort(result.begin(), result.end(),
                     [](const NamedCount& a, const NamedCount& b) { return a.count > b.count; });
    // A negative count keeps the whole list; 0 empties it.
    if (count >= 0 && result.size() > std::size_t(count))
        result.resize(std::size_t(count));
    return result;
}

}  // namespace tacta::stats
