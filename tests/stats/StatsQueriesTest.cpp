/*
 * Checks the read-only questions asked of the stored days: the key of a day, the current streak,
 * the totals of the last days and the highest counts. The moment and the zone are passed in by
 * each test, so the results don't depend on the machine's clock or zone. A day missing from the
 * map counts as a day with no keys.
 */
#include "stats/StatsQueries.h"

#include <gtest/gtest.h>

namespace {

using namespace tacta;
using stats::CountField;
using stats::DayTotal;
using stats::NamedCount;

DayStats day(std::int64_t total)
{
    DayStats d;
    d.total = total;
    return d;
}

const QTimeZone kBerlin("Europe/Berlin");
const QTimeZone kTokyo("Asia/Tokyo");

QDateTime localAt(const char* local, const QTimeZone& zone = kBerlin)
{
    // Parsed without an offset and then moved to the zone with its clock reading unchanged, so
    // "15:00" means 15:00 there.
    QDateTime t = QDateTime::fromString(QString::fromLatin1(local), Qt::ISODate);
    t.setTimeZone(zone);
    return t;
}

TEST(StatsQueries, DayKeyIsTheLocalDateInTheGivenZone)
{
    const QDateTime utc = QDateTime::fromString("2024-03-06T22:30:00Z", Qt::ISODate);
    EXPECT_EQ(stats::dayKey(utc, QTimeZone::utc()), "2024-03-06");
    EXPECT_EQ(stats::dayKey(utc, kBerlin), "2024-03-06");
    // 22:30 UTC is 23:30 in Berlin, still the 6th, but 07:30 on the 7th in Tokyo.
    EXPECT_EQ(stats::dayKey(utc, kTokyo), "2024-03-07");
    // The year is padded to four digits, which keeps text order equal to date order.
    EXPECT_EQ(stats::dayKey(QDate(987, 1, 2)), "0987-01-02");
}

TEST(StatsQueries, Streak)
{
    struct Case {
        const char* name;
        QMap<QString, DayStats> days;
        std::int64_t streak;
    };
    // Today is 7 March in all cases. A day counts from 50 keys; today below that neither adds to
    // the run nor ends it, so 60, 70 and then 10 give 2. An earlier day that is missing does end
    // it. The last case lists its days out of order and runs from 29 February to 6 March, seven
    // days.
    const Case cases[] = {
        {"today short", {{"2024-03-05", day(60)}, {"2024-03-06", day(70)}, {"2024-03-07", day(10)}}, 2},
        {"today counts", {{"2024-03-05", day(60)}, {"2024-03-06", day(70)}, {"2024-03-07", day(50)}}, 3},
        {"gap ends the run", {{"2024-03-04", day(60)}, {"2024-03-06", day(70)}, {"2024-03-07", day(50)}}, 2},
        {"49 is short", {{"2024-03-06", day(49)}, {"2024-03-07", day(49)}}, 0},
        {"nothing", {}, 0},
        {"across a month", {{"2024-02-29", day(50)}, {"2024-03-01", day(50)}, {"2024-03-06", day(99)},
                            {"2024-03-02", day(50)}, {"2024-03-03", day(50)}, {"2024-03-04", day(50)},
                            {"2024-03-05", day(50)}}, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stats::streak(c.days, localAt("2024-03-07T15:00:00"), kBerlin), c.streak) << c.name;
}

TEST(StatsQueries, RightAfterMidnightTheStreakIsYesterdays)
{
    const QMap<QString, DayStats> days{{"2024-03-06", day(80)}, {"2024-03-05", day(80)}};
    EXPECT_EQ(stats::streak(days, localAt("2024-03-06T23:59:59"), kBerlin), 2);
    // Today has no entry yet, so the run is counted back from yesterday.
    EXPECT_EQ(stats::streak(days, localAt("2024-03-07T00:00:01"), kBerlin), 2);
    // The evening of the 7th in Berlin is already the 8th in Tokyo, so the
    // missing 7th ends the run there.
    EXPECT_EQ(stats::streak(days, localAt("2024-03-07T20:00:00"), kBerlin), 2);
    EXPECT_EQ(stats::streak(days, localAt("2024-03-07T20:00:00"), kTokyo), 0);
}

TEST(StatsQueries, LastDaysAreOldestFirstEndingToday)
{
    const QMap<QString, DayStats> days{{"2024-03-07", day(5)}, {"2024-03-01", day(9)}, {"2024-02-28", day(1)}};
    // Seven days ending on the 7th start on the 1st, so 28 February falls outside, and days
    // without an entry still get a place with a zero.
    const auto result = stats::lastDays(days, 7, localAt("2024-03-07T08:00:00"), kBerlin);
    ASSERT_EQ(result.size(), 7u);
    EXPECT_EQ(result.front(), (DayTotal{QDate(2024, 3, 1), 9}));
    EXPECT_EQ(result[1], (DayTotal{QDate(2024, 3, 2), 0}));
    EXPECT_EQ(result.back(), (DayTotal{QDate(2024, 3, 7), 5}));
}

TEST(StatsQueries, LastDaysOfNothingAreZeros)
{
    const auto result = stats::lastDays({}, 14, localAt("2024-03-07T08:00:00"), kBerlin);
    ASSERT_EQ(result.size(), 14u);
    for (const DayTotal& d : result)
        EXPECT_EQ(d.total, 0);
    // Today is one of the 14: seven days in March and seven in February, the 23rd to the 29th of a
    // leap year.
    EXPECT_EQ(result.front().date, QDate(2024, 2, 23));
}

TEST(StatsQueries, TopSumsAcrossDaysHighestFirstThenByName)
{
    DayStats a;
    a.apps = {{"b", 2}, {"a", 5}};
    a.rows = {{"R1", 3}};
    DayStats b;
    b.apps = {{"b", 3}, {"c", 9}};
    const QMap<QString, DayStats> days{{"2024-03-06", a}, {"2024-03-07", b}};
    // Over both days b adds up to 2 + 3 = 5 and ties with a. The name decides the tie, and the
    // limit is applied after sorting, so b is the one cut off.
    EXPECT_EQ(stats::top(CountField::apps, days, 2), (std::vector<NamedCount>{{"c", 9}, {"a", 5}}));
    EXPECT_EQ(stats::top(CountField::apps, days, 10),
              (std::vector<NamedCount>{{"c", 9}, {"a", 5}, {"b", 5}}));
    EXPECT_EQ(stats::top(CountField::rows, days, 5), (std::vector<NamedCount>{{"R1", 3}}));
    // A field without counts gives an empty list rather than entries of zero.
    EXPECT_TRUE(stats::top(CountField::packs, days, 5).empty());
}

}  // namespace
