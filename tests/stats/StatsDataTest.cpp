/*
 * Exercises how StatsData::apply folds one hand-over of key counts into the record of a local day
 * and into the all-time bests. Each test builds its own StatsData, applies small deltas at chosen
 * New York times, and reads the result back from the days map. Together they pin down the day and
 * hour chosen, the treatment of missing names, when the streak is measured, and the limits on
 * stored size.
 */
#include "stats/StatsData.h"

#include "stats/StatsJson.h"

#include <gtest/gtest.h>

namespace {

using namespace tacta;

const QTimeZone kZone("America/New_York");

QDateTime at(const char* local)
{
    // The text has no offset, so it parses as machine-local time; setTimeZone then keeps the clock
    // reading and only changes the zone. The tests therefore don't depend on the machine's own
    // zone.
    QDateTime t = QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate);
    t.setTimeZone(kZone);
    return t;
}

StatsDelta delta(std::int64_t total, std::int64_t wpm = 0)
{
    StatsDelta d;
    d.total = total;
    d.rows[1] = total;  // all on the top letter row
    d.wpm = wpm;
    return d;
}

DayStats dayOf(std::int64_t total)
{
    DayStats d;
    d.total = total;
    return d;
}

TEST(StatsDataApply, FoldsAHandOverIntoTheLocalDayAndHour)
{
    StatsData data;
    StatsDelta d;
    d.total = 6;
    // Slots 0, 1 and 6 come out as R0, R1 and SPACE. The zero slots must leave no entry, because
    // the whole map is compared below.
    d.rows = {1, 2, 0, 0, 0, 0, 3, 0};
    d.wpm = 40;
    // 02:30 UTC is still the evening before in New York.
    data.apply(d, QDateTime::fromString("2024-03-07T02:30:00Z", Qt::ISODate), QString("holypanda"),
               QString("org.gnome.TextEditor"), kZone);

    ASSERT_EQ(data.days.keys(), QStringList{"2024-03-06"});
    const DayStats& day = data.days["2024-03-06"];
    EXPECT_EQ(day.total, 6);
    // New York is five hours behind UTC in early March, so 02:30 becomes 21:30 on the 6th.
    EXPECT_EQ(day.hours[21], 6);
    EXPECT_EQ(day.rows, (StatsCounts{{"R0", 1}, {"R1", 2}, {"SPACE", 3}}));
    EXPECT_EQ(day.packs, (StatsCounts{{"holypanda", 6}}));
    EXPECT_EQ(day.apps, (StatsCounts{{"org.gnome.TextEditor", 6}}));
    EXPECT_EQ(day.bestWPM, 40);
    EXPECT_EQ(data.bestWPM, 40);
}

TEST(StatsDataApply, UnknownAppAndNoPack)
{
    StatsData data;
    data.apply(delta(3), at("2024-03-07T10:00:00"), std::nullopt, std::nullopt, kZone);
    data.apply(delta(2), at("2024-03-07T10:05:00"), std::nullopt, std::nullopt, kZone);
    const DayStats& day = data.days["2024-03-07"];
    // A missing application is counted under "unknown" (3 + 2), while a missing pack leaves no
    // entry at all.
    EXPECT_EQ(day.apps, (StatsCounts{{"unknown", 5}}));
    EXPECT_TRUE(day.packs.isEmpty());
    EXPECT_EQ(day.hours[10], 5);
}

TEST(StatsDataApply, AnEmptyHandOverStillStoresTheDayAndItsSpeed)
{
    StatsData data;
    data.apply(delta(0), at("2024-03-07T10:00:00"), QString("p"), QString("a"), kZone);
    // This check has to come first: operator[] inserts an empty day for a missing key, so the
    // comparison below would pass even if apply had stored nothing.
    ASSERT_TRUE(data.days.contains("2024-03-07"));
    EXPECT_EQ(data.days["2024-03-07"], DayStats{});

    data.apply(delta(0, 33), at("2024-03-07T10:00:00"), std::nullopt, std::nullopt, kZone);
    EXPECT_EQ(data.days["2024-03-07"].bestWPM, 33);
    EXPECT_EQ(data.days["2024-03-07"].total, 0);
    EXPECT_EQ(data.bestWPM, 33);
}

TEST(StatsDataApply, BestStreakIsMeasuredOnlyWhenADayReachesFifty)
{
    StatsData data;
    data.days = {{"2024-03-05", dayOf(60)}, {"2024-03-06", dayOf(70)}};
    // 49 keys leave today one short, so the two stored days are not measured either and the best
    // stays 0. One more key reaches 50 and measures all three days.
    data.apply(delta(49), at("2024-03-07T09:00:00"), std::nullopt, std::nullopt, kZone);
    EXPECT_EQ(data.bestStreak, 0);
    data.apply(delta(1), at("2024-03-07T09:01:00"), std::nullopt, std::nullopt, kZone);
    EXPECT_EQ(data.bestStreak, 3);

    // Already at 50: a later hand-over does not measure again.
    data.days["2024-03-04"] = dayOf(500);
    // Measuring now would find four days in a row, the 4th to the 7th, so a best that stays at 3
    // shows that no measuring took place.
    data.apply(delta(5), at("2024-03-07T09:02:00"), std::nullopt, std::nullopt, kZone);
    EXPECT_EQ(data.bestStreak, 3);
}

TEST(StatsDataApply, BestStreakNeverShrinks)
{
    StatsData data;
    data.bestStreak = 9;
    // Reaching 50 measures a streak of one day, which must not replace the stored 9.
    data.apply(delta(50), at("2024-03-07T09:00:00"), std::nullopt, std::nullopt, kZone);
    EXPECT_EQ(data.bestStreak, 9);
}

TEST(StatsDataApply, CountsStopAtTheTopOfTheRange)
{
    StatsData data;
    // One below the maximum plus 5 would overflow a signed integer, so the sum has to be capped.
    data.days["2024-03-07"] = dayOf(std::numeric_limits<std::int64_t>::max() - 1);
    data.apply(delta(5), at("2024-03-07T09:00:00"), std::nullopt, std::nullopt, kZone);
    EXPECT_EQ(data.days["2024-03-07"].total, std::numeric_limits<std::int64_t>::max());
}

// What the store keeps stays within what it reads back: applications and
// packs past a day's bound count in its total only, and ten years of days are
// kept, the oldest going first.
TEST(StatsDataApply, StaysWithinWhatAStoredDocumentMayHold)
{
    StatsData data;
    for (int i = 0; i < kStatsAppsPerDay + 3; ++i)
        data.apply(delta(2), at("2026-12-15T10:00:00"), QStringLiteral("pack%1").arg(i % 6),
                   QStringLiteral("org.example.App%1").arg(i), kZone);
    // value() returns a copy, so this is a snapshot: the later hand-over doesn't show in it, and
    // the checks after that read the map again.
    const DayStats& day = data.days.value("2026-12-15");
    EXPECT_EQ(day.total, 2 * (kStatsAppsPerDay + 3));
    EXPECT_EQ(day.apps.size(), kStatsAppsPerDay);
    // Places go to the first names to arrive, so the application numbered kStatsAppsPerDay is the
    // first one turned away.
    EXPECT_FALSE(day.apps.contains(QStringLiteral("org.example.App%1").arg(kStatsAppsPerDay)));
    EXPECT_EQ(day.packs.size(), kStatsPacksPerDay);
    // Known ones go on counting.
    data.apply(delta(5), at("2026-12-15T11:00:00"), QStringLiteral("pack0"), QStringLiteral("org.example.App0"),
               kZone);
    EXPECT_EQ(data.days.value("2026-12-15").apps.value("org.example.App0"), 7);
    EXPECT_EQ(data.days.value("2026-12-15").packs.value("pack0"), 5 + 2 * 8);  // every sixth of the 43

    StatsData years;
    const QDate first(2016, 1, 1);
    for (int d = 0; d < kStatsDaysKept; ++d)
        years.days.insert(first.addDays(d).toString(Qt::ISODate), dayOf(1));
    years.apply(delta(1), at("2026-12-15T10:00:00"), std::nullopt, std::nullopt, kZone);
    EXPECT_EQ(years.days.size(), kStatsDaysKept);
    // ISO dates sort as text in date order, so the oldest day is the first key of the map.
    EXPECT_FALSE(years.days.contains("2016-01-01"));
    EXPECT_TRUE(years.days.contains("2016-01-02"));
    EXPECT_EQ(years.days.value("2026-12-15").total, 1);
}

}  // namespace
