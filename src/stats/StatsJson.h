#pragma once

#include "stats/StatsData.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace tacta {

// What "stats.json" can honestly hold, in the compact form it is written in.
// The store keeps every day typed and, per day, 24 hours, the 8 key rows and
// a count per base pack and per application in front. Bounded by ten years
// of typing every day, each day with up to 4 packs and 40 applications whose
// ids run up to 32 characters and counts up to 9 digits.
inline constexpr qint64 kStatsDaysKept = 3653;
inline constexpr qint64 kStatsPacksPerDay = 4;
inline constexpr qint64 kStatsAppsPerDay = 40;
// "<id>":<count>, for an id of up to 32 characters.
inline constexpr qint64 kStatsNamedCountBytes = 48;
// The day's key, field names, total, best speed, the hours and the rows.
inline constexpr qint64 kStatsDayFixedBytes = 512;
inline constexpr qint64 kMaxStatsDocumentBytes =
    256 + kStatsDaysKept * (kStatsDayFixedBytes + (kStatsPacksPerDay + kStatsAppsPerDay) * kStatsNamedCountBytes);

// The statistics file format. Every field is written; on reading, a missing
// or null key takes its default, a value of the wrong JSON type fails the
// whole document, and an "hours" array that is not 24 long reads as zeros.
QJsonObject statsToJson(const StatsData& data);
QJsonObject dayStatsToJson(const DayStats& day);
std::optional<StatsData> statsFromJson(const QJsonValue& value);
std::optional<DayStats> dayStatsFromJson(const QJsonValue& value);

}  // namespace tacta
