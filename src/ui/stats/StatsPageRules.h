#pragma once

#include "stats/StatsData.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <vector>

// What the Stats page shows, worked out from the statistics document alone,
// so every figure and text is checked without drawing anything.
namespace tacta::statspage {

// 12345 -> "12,345" in English: counts that grow use the locale's grouping.
QString groupedCount(std::int64_t count, const QLocale& locale);

// "0 days", "1 day", "12 days": plain digits, no grouping.
QString dayCountText(std::int64_t days);

// The best streak shown: the stored best, or the running streak when that is longer.
std::int64_t bestStreakShown(const StatsData& data, std::int64_t currentStreak);

struct ChartBar {
    QDate date;
    std::int64_t total = 0;
    bool today = false;
    QString axisLabel;  // empty on the days between two labels
    friend bool operator==(const ChartBar&, const ChartBar&) = default;
};
// The last 14 days, oldest first; every second day labelled, counting back from today.
std::vector<ChartBar> chartBars(const StatsData& data, const QDateTime& now, const QTimeZone& zone,
                                const QLocale& locale);

// The values the chart's grid lines stand at: 0 and then steps of 1, 2 or 5
// times a power of ten, the last at or above `maximum`; 0 and 1 when all is 0.
std::vector<std::int64_t> axisTicks(std::int64_t maximum);

struct RowSum {
    QString label;
    std::int64_t sum = 0;
    double fraction = 0;  // of the largest sum, 0..1
    friend bool operator==(const RowSum&, const RowSum&) = default;
};
// One entry per key row in slot order, summed over every stored day.
std::vector<RowSum> rowSums(const StatsData& data);

struct AppCount {
    QString id;
    std::int64_t count = 0;
    friend bool operator==(const AppCount&, const AppCount&) = default;
};
// The six applications typed in most, highest first, equal counts by id.
std::vector<AppCount> topApps(const StatsData& data);

// "Tacta Stats 2024-03-07.json" for the local day of `now`.
QString exportFileName(const QDateTime& now, const QTimeZone& zone);

}  // namespace tacta::statspage
