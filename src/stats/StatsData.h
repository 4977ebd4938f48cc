#pragma once

#include "stats/DayStats.h"
#include "model/StatsDelta.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>

namespace tacta {

// The statistics document: "stats.json", its backup and the export.
// Main thread only.
struct StatsData {
    std::int64_t schemaVersion = 1;  // held and written back as read
    QMap<QString, DayStats> days;    // by day key
    std::int64_t bestWPM = 0;
    std::int64_t bestStreak = 0;

    friend bool operator==(const StatsData&, const StatsData&) = default;

    // Folds one hand-over into the day of `date` in `zone`. `pack` is the base
    // pack of the active profile, `app` the frontmost application, each when known.
    void apply(const StatsDelta& delta, const QDateTime& date, const std::optional<QString>& pack,
               const std::optional<QString>& app, const QTimeZone& zone);
};

}  // namespace tacta
