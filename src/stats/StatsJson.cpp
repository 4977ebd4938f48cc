/*
 * Converts the statistics to JSON objects and back, with one function for the document and one for
 * a day in each direction. Reading is all or nothing: type errors in plain fields are gathered by
 * a JsonReader and asked for once with ok, and a bad count or hour in a single day gives nullopt
 * for the whole document. Day keys are taken as they come.
 */
#include "stats/StatsJson.h"

#include "model/StoredJson.h"

#include <QJsonArray>

namespace tacta {

namespace {

QJsonObject countsToJson(const StatsCounts& counts)
{
    QJsonObject object;
    // std::int64_t is long on 64-bit Linux, which suits QJsonValue's int, qint64 and double
    // constructors equally well; the cast settles on qint64.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        object.insert(it.key(), qint64(it.value()));
    return object;
}

// Every value must be an integer; anything else fails the document.
std::optional<StatsCounts> countsFromJson(const QJsonObject& object)
{
    StatsCounts counts;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const auto value = jsonInteger(it.value());
        if (!value)
            return std::nullopt;
        counts.insert(it.key(), *value);
    }
    return counts;
}

}  // namespace

QJsonObject dayStatsToJson(const DayStats& day)
{
    QJsonArray hours;
    // The position is the hour, so zeros are written too: a 5 in second place means 01:00 to
    // 01:59.
    for (std::int64_t h : day.hours)
        hours.append(qint64(h));
    return QJsonObject{
        {QStringLiteral("apps"), countsToJson(day.apps)},
        {QStringLiteral("bestWPM"), qint64(day.bestWPM)},
        {QStringLiteral("hours"), hours},
        {QStringLiteral("packs"), countsToJson(day.packs)},
        {QStringLiteral("rows"), countsToJson(day.rows)},
        {QStringLiteral("total"), qint64(day.total)},
    };
}

QJsonObject statsToJson(const StatsData& data)
{
    QJsonObject days;
    for (auto it = data.days.cbegin(); it != data.days.cend(); ++it)
        days.insert(it.key(), dayStatsToJson(it.value()));
    return QJsonObject{
        {QStringLiteral("bestStreak"), qint64(data.bestStreak)},
        {QStringLiteral("bestWPM"), qint64(data.bestWPM)},
        {QStringLiteral("days"), days},
        {QStringLiteral("schemaVersion"), qint64(data.schemaVersion)},
    };
}

std::optional<DayStats> dayStatsFromJson(const QJsonValue& value)
{
    JsonReader r(value);
    DayStats day;
    day.total = r.integer(QStringLiteral("total"), 0);
    day.bestWPM = r.integer(QStringLiteral("bestWPM"), 0);
    const QJsonArray hours = r.arrayAt(QStringLiteral("hours"));
    auto rows = countsFromJson(r.objectAt(QStringLiteral("rows")));
    auto packs = countsFromJson(r.objectAt(QStringLiteral("packs")));
    auto apps = countsFromJson(r.objectAt(QStringLiteral("apps")));
    // Must come before the three optionals are dereferenced below.
    if (!r.ok() || !rows || !packs || !apps)
        return std::nullopt;
    // Entries must be integers whatever the length; a length other than 24
    // then reads as zeros.
    std::array<std::int64_t, 24> read{};
    // So [1, 2] gives 24 zeros, while [1, "x"] fails the day. Entries are stored only at the exact
    // length, which keeps i within the array.
    for (qsizetype i = 0; i < hours.size(); ++i) {
        const auto h = jsonInteger(hours.at(i));
        if (!h)
            return std::nullopt;
        if (hours.size() == qsizetype(read.size()))
            read[std::size_t(i)] = *h;
    }
    // The total stays as read and is not matched against the hours, which may be all zero beside
    // it.
    day.hours = read;
    day.rows = std::move(*rows);
    day.packs = std::move(*packs);
    day.apps = std::move(*apps);
    return day;
}

std::optional<StatsData> statsFromJson(const QJsonValue& value)
{
    JsonReader r(value);
    StatsData data;
    data.schemaVersion = r.integer(QStringLiteral("schemaVersion"), 1);
    data.bestWPM = r.integer(QStringLiteral("bestWPM"), 0);
    data.bestStreak = r.integer(QStringLiteral("bestStreak"), 0);
    const QJsonObject days = r.objectAt(QStringLiteral("days"));
    if (!r.ok())
        return std::nullopt;
    for (auto it = days.constBegin(); it != days.constEnd(); ++it) {
        auto day = dayStatsFromJson(it.value());
        if (!day)
            return std::nullopt;
        // The map sorts by key, and year-month-day keys sort by date, so days.begin() is the
        // oldest day, the one StatsData::apply drops.
        data.days.insert(it.key(), std::move(*day));
    }
    return data;
}

}  // namespace tacta
