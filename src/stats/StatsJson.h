#pragma once

#include "stats/StatsData.h"

#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace tacta {

// The statistics file format. Every field is written; on reading, a missing
// or null key takes its default, a value of the wrong JSON type fails the
// whole document, and an "hours" array that is not 24 long reads as zeros.
QJsonObject statsToJson(const StatsData& data);
QJsonObject dayStatsToJson(const DayStats& day);
std::optional<StatsData> statsFromJson(const QJsonValue& value);
std::optional<DayStats> dayStatsFromJson(const QJsonValue& value);

}  // namespace tacta
