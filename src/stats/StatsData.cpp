#include "stats/StatsData.h"

#include "model/Slot.h"
#include "stats/StatsQueries.h"

#include <algorithm>

namespace tacta {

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
        if (pack)
            addCount(day.packs[*pack], delta.total);
        addCount(day.apps[app.value_or(QStringLiteral("unknown"))], delta.total);
    }
    day.bestWPM = std::max(day.bestWPM, delta.wpm);
    const std::int64_t now = day.total;
    days.insert(key, std::move(day));
    bestWPM = std::max(bestWPM, delta.wpm);

    // The best streak is measured only when a day reaches the threshold.
    if (old < kStreakDayThreshold && now >= kStreakDayThreshold)
        bestStreak = std::max(bestStreak, stats::streak(days, date, zone));
}

}  // namespace tacta
