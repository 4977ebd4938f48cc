#include "stats/StatsData.h"

#include "model/Slot.h"
#include "stats/StatsJson.h"
#include "stats/StatsQueries.h"

#include <algorithm>

namespace tacta {

namespace {
void addWithin(StatsCounts& counts, const QString& name, std::int64_t n, qint64 most)
{
    const auto it = counts.find(name);
    if (it != counts.end())
        addCount(*it, n);
    else if (counts.size() < most)
        counts.insert(name, n);
}
}  // namespace

void StatsData::apply(const StatsDelta& delta, const QDateTime& date, const std::optional<QString>& pack,
                      const std::optional<QString>& app, const QTimeZone& zone)
{
    const QDateTime local = date.toTimeZone(zone);
    const QString key = stats::dayKey(local.date());
    DayStats day = days.value(key);
    const std::int64_t old = day.total;

    if (delta.total >= 1) {
        addCount(day.total, delta.total);
        addCount(day.hours[std::size_t(local.time().hour())], delta.total);
        for (Slot slot : kAllSlots) {
            const std::int64_t n = delta.rows[std::size_t(slotRawValue(slot))];
            if (n > 0)
                addCount(day.rows[slotName(slot)], n);
        }
        // Within what a stored document may hold (StatsShape.h), so what is
        // written is read back: keys past a day's bound count in its total only.
        if (pack)
            addWithin(day.packs, *pack, delta.total, kStatsPacksPerDay);
        addWithin(day.apps, app.value_or(QStringLiteral("unknown")), delta.total, kStatsAppsPerDay);
    }
    day.bestWPM = std::max(day.bestWPM, delta.wpm);
    const std::int64_t now = day.total;
    days.insert(key, std::move(day));
    // Ten years are kept: the oldest day goes.
    while (days.size() > kStatsDaysKept)
        days.erase(days.begin());
    bestWPM = std::max(bestWPM, delta.wpm);

    // The best streak is measured only when a day reaches the threshold.
    if (old < kStreakDayThreshold && now >= kStreakDayThreshold)
        bestStreak = std::max(bestStreak, stats::streak(days, date, zone));
}

}  // namespace tacta
