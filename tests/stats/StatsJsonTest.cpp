/*
 * Checks the JSON form of the statistics in both directions, and how tolerant its reader is.
 * Absent or null fields fall back to defaults and unknown keys are ignored, but a value of the
 * wrong type makes statsFromJson return nothing for the whole document. The round trip goes
 * through encoded bytes, so it covers the text layout as well as the values.
 */
#include "stats/StatsJson.h"

#include "model/StoredJson.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

using namespace tacta;

std::optional<StatsData> read(const char* json)
{
    // Text that is not a JSON object turns into an empty object here and so reads as the empty
    // document. A typo in a test's JSON will not show up as a parse error.
    return statsFromJson(QJsonDocument::fromJson(QByteArray(json)).object());
}

TEST(StatsJson, EmptyObjectIsTheEmptyDocument)
{
    ASSERT_TRUE(read("{}"));
    EXPECT_EQ(*read("{}"), StatsData{});
    EXPECT_EQ(*read(R"({"days": null, "bestWPM": null, "schemaVersion": null, "extra": [1]})"), StatsData{});
}

TEST(StatsJson, RoundTripsEveryField)
{
    StatsData data;
    data.schemaVersion = 7;
    data.bestWPM = 88;
    data.bestStreak = 4;
    DayStats day;
    day.total = 12;
    day.hours[9] = 12;
    day.rows = {{"R2", 10}, {"SPACE", 2}};
    day.packs = {{"holypanda", 12}};
    day.apps = {{"unknown", 12}};
    day.bestWPM = 61;
    data.days = {{"2024-03-07", day}, {"2024-03-06", DayStats{}}};

    const QByteArray bytes = encodeStoredJSON(statsToJson(data));
    const auto back = statsFromJson(QJsonDocument::fromJson(bytes).object());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, data);
    EXPECT_EQ(back->schemaVersion, 7);
    // Keys sorted at every level, every field written.
    EXPECT_LT(bytes.indexOf("\"bestStreak\""), bytes.indexOf("\"bestWPM\""));
    EXPECT_LT(bytes.indexOf("\"2024-03-06\""), bytes.indexOf("\"2024-03-07\""));
    // The space after the colon and the line break show the indented layout.
    EXPECT_TRUE(bytes.contains("\"packs\": {\n"));
}

TEST(StatsJson, MissingOrNullDayKeysTakeDefaults)
{
    const auto data = read(R"({"days": {"2024-03-07": {"total": 5, "rows": null}, "anything": {}}})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->days["2024-03-07"].total, 5);
    EXPECT_EQ(data->days["2024-03-07"].hours, (std::array<std::int64_t, 24>{}));
    // The reader accepts a day key that is no date; it does not check keys itself.
    EXPECT_TRUE(data->days.contains("anything"));
}

TEST(StatsJson, HoursOfTheWrongLengthReadAsZeros)
{
    // A list of the wrong length is dropped as a whole, neither padded nor cut: 23 threes give 24
    // zeros. The document itself still loads.
    for (int length : {0, 23, 25}) {
        QJsonArray hours;
        for (int i = 0; i < length; ++i)
            hours.append(3);
        const QJsonObject doc{{"days", QJsonObject{{"2024-03-07", QJsonObject{{"hours", hours}}}}}};
        const auto data = statsFromJson(doc);
        ASSERT_TRUE(data) << length;
        EXPECT_EQ(data->days["2024-03-07"].hours, (std::array<std::int64_t, 24>{})) << length;
    }
    // The counterpart with the right length: each value equals its index, so a shifted list would
    // show at hour 23.
    QJsonArray full;
    for (int i = 0; i < 24; ++i)
        full.append(i);
    const auto data = statsFromJson(QJsonObject{{"days", QJsonObject{{"d", QJsonObject{{"hours", full}}}}}});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->days["d"].hours[23], 23);
}

TEST(StatsJson, AWrongTypeAnywhereFailsTheDocument)
{
    // Null is accepted in place of a field, but not in place of a day or of a single count inside
    // a map. 1.5 fails because the field takes whole numbers only.
    const char* cases[] = {
        R"({"bestStreak": "3"})",
        R"({"bestWPM": 1.5})",
        R"({"schemaVersion": true})",
        R"({"days": []})",
        R"({"days": {"2024-03-07": 5}})",
        R"({"days": {"2024-03-07": null}})",
        R"({"days": {"2024-03-07": {"total": "5"}}})",
        R"({"days": {"2024-03-07": {"hours": {}}}})",
        R"({"days": {"2024-03-07": {"hours": ["x"]}}})",
        R"({"days": {"2024-03-07": {"rows": {"R0": "1"}}}})",
        R"({"days": {"2024-03-07": {"apps": {"a": null}}}})",
        R"({"days": {"2024-03-07": {"packs": []}}})",
    };
    for (const char* json : cases)
        EXPECT_FALSE(read(json)) << json;
    // Passed directly because read() would turn an array at the root into an empty object, which
    // is accepted.
    EXPECT_FALSE(statsFromJson(QJsonValue(QJsonArray{})));
}

}  // namespace
