#pragma once

#include <QMap>
#include <QString>

#include <array>
#include <cstdint>
#include <limits>

namespace tacta {

// Adds to a count, stopping at the ends of the range rather than wrapping
// (a hand-edited file could hold anything).
inline void addCount(std::int64_t& count, std::int64_t n)
{
    if (__builtin_add_overflow(count, n, &count))
        count = n > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// A day counts toward a streak from this many key downs on.
inline constexpr std::int64_t kStreakDayThreshold = 50;

// Counts by name (slot name, pack id or application id), kept in name order.
using StatsCounts = QMap<QString, std::int64_t>;

// One local calendar day of typing.
struct DayStats {
    std::int64_t total = 0;
    std::array<std::int64_t, 24> hours{};  // per local hour, 0 = 00:00-00:59
    StatsCounts rows;                      // per slot name; slots never pressed have no entry
    StatsCounts packs;                     // per base pack id
    StatsCounts apps;                      // per application id, "unknown" when none was known
    std::int64_t bestWPM = 0;

    friend bool operator==(const DayStats&, const DayStats&) = default;
};

}  // namespace tacta
