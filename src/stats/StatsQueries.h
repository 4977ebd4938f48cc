#pragma once

#include "stats/DayStats.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <vector>

// The pure questions asked of the stored days. Every caller passes the time
// zone to read dates in (the system's current one, taken afresh at each use).
namespace tacta::stats {

// "2024-03-07": the local date of `date` in `zone`.
QString dayKey(const QDateTime& date, const QTimeZone& zone);
QString dayKey(QDate date);

// The current streak in days: consecutive days of at least 50 key downs
// ending today, or yesterday while today has not reached 50 yet.
std::int64_t streak(const QMap<QString, DayStats>& days, const QDateTime& now, const QTimeZone& zone);

struct DayTotal {
    QDate date;
    std::int64_t total = 0;
    friend bool operator==(const DayTotal&, const DayTotal&) = default;
};
// `count` days ending today, oldest first, with 0 for days without an entry.
std::vector<DayTotal> lastDays(const QMap<QString, DayStats>& days, int count, const QDateTime& now,
                               const QTimeZone& zone);

enum class CountField { rows, packs, apps };
struct NamedCount {
    QString name;
    std::int64_t count = 0;
    friend bool operator==(const NamedCount&, const NamedCount&) = default;
};
// The largest sums of one day map over all days: highest first, equal counts
// by name; at most `count` of them.
std::vector<NamedCount> top(CountField field, const QMap<QString, DayStats>& days, int count);

}  // namespace tacta::stats
