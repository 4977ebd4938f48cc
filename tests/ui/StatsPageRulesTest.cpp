/*
 * Checks the rules behind the statistics page by calling them with hand-built StatsData, a fixed
 * moment, a time zone and a locale, so that no result hangs on the machine's clock or settings.
 * The two helpers supply the input: one makes the moment that counts as now, the other fills an
 * entry of the days map, whose keys are ISO dates. The tests then follow the data to what the page
 * shows: figures as text, daily bars and their axis, sums by key row, ranked apps and the name of
 * an exported file.
 */
#include "ui/stats/StatsPageRules.h"

#include "model/Slot.h"

#include <gtest/gtest.h>

namespace {

using namespace tacta;
using namespace tacta::statspage;

// Berlin is at UTC+1 on the early March days used here and Tokyo at UTC+9, so a late Berlin
// evening is already the next date there.
const QTimeZone kZone("Europe/Berlin");
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

QDateTime localTime(int y, int m, int d, int h = 12)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0), kZone);
}

// The total is stored as given and not added up from the rows or apps, so a test can set the three
// apart.
DayStats day(std::int64_t total, QMap<QString, std::int64_t> rows = {}, QMap<QString, std::int64_t> apps = {})
{
    DayStats stats;
    stats.total = total;
    stats.rows = rows;
    stats.apps = apps;
    return stats;
}

TEST(StatsPageRules, FiguresReadAsWritten)
{
    EXPECT_EQ(groupedCount(12345, kEnglish), "12,345");
    EXPECT_EQ(groupedCount(0, kEnglish), "0");
    EXPECT_EQ(groupedCount(1234567, QLocale(QLocale::German)), "1.234.567");
    QLocale noGrouping = kEnglish;
    // Set on a copy, so kEnglish itself keeps its grouping for the other tests.
    noGrouping.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(groupedCount(12345, noGrouping), "12,345") << "counts always group";

    // Only 1 takes the singular, and 1000 stays without a separator, unlike the counts above.
    const struct {
        std::int64_t days;
        const char* text;
    } streaks[] = {{0, "0 days"}, {1, "1 day"}, {2, "2 days"}, {12, "12 days"}, {1000, "1000 days"}};
    for (const auto& c : streaks)
        EXPECT_EQ(dayCountText(c.days), c.text);

    // The larger of the stored best and the passed streak wins: 3 against 5 gives 5, 3 against 2
    // gives 3.
    StatsData data;
    data.bestStreak = 3;
    EXPECT_EQ(bestStreakShown(data, 5), 5);
    EXPECT_EQ(bestStreakShown(data, 2), 3);
}

TEST(StatsPageRules, ChartShowsFourteenDaysAcrossAMonthEndWithEverySecondDayLabelled)
{
    StatsData data;
    // 2024 is a leap year: February 21 to 29 makes nine bars and March 1 to 5 five more, so index
    // 8 is the 29th and index 13 is today.
    data.days["2024-02-20"] = day(999);  // 15 days back: outside the chart
    data.days["2024-02-21"] = day(10);   // the oldest bar
    data.days["2024-02-29"] = day(20);
    data.days["2024-03-05"] = day(30);
    const auto bars = chartBars(data, localTime(2024, 3, 5), kZone, kEnglish);
    ASSERT_EQ(bars.size(), 14u);
    EXPECT_EQ(bars.front().date, QDate(2024, 2, 21));
    EXPECT_EQ(bars.front().total, 10);
    EXPECT_EQ(bars[8].date, QDate(2024, 2, 29));
    EXPECT_EQ(bars[8].total, 20);
    EXPECT_EQ(bars.back().total, 30);
    EXPECT_TRUE(bars.back().today);
    EXPECT_EQ(std::count_if(bars.begin(), bars.end(), [](const ChartBar& b) { return b.today; }), 1);
    // Labels go back from today in steps of two: indices 13, 11, 9 and 7 have one, 12 and 8 are
    // empty.
    EXPECT_EQ(bars.back().axisLabel, "Mar 5");
    EXPECT_EQ(bars[12].axisLabel, "");
    EXPECT_EQ(bars[11].axisLabel, "Mar 3");
    EXPECT_EQ(bars[9].axisLabel, "Mar 1");
    EXPECT_EQ(bars[8].axisLabel, "");
    EXPECT_EQ(bars[7].axisLabel, "Feb 28");
    EXPECT_EQ(chartBars(data, localTime(2024, 3, 5), kZone, QLocale(QLocale::German)).back().axisLabel, "5 März");
}

TEST(StatsPageRules, TodayFollowsTheTimeZone)
{
    StatsData data;
    data.days["2024-03-06"] = day(7);
    // 23:30 in Berlin on the 5th is already the 6th in Tokyo.
    const QDateTime lateEvening = localTime(2024, 3, 5, 23);
    // In Berlin the last bar is still the 5th, and a day with no entry reads as 0.
    EXPECT_EQ(chartBars(data, lateEvening, kZone, kEnglish).back().total, 0);
    const auto tokyo = chartBars(data, lateEvening, QTimeZone("Asia/Tokyo"), kEnglish);
    EXPECT_EQ(tokyo.back().date, QDate(2024, 3, 6));
    EXPECT_EQ(tokyo.back().total, 7);
}

TEST(StatsPageRules, AxisTicksEndAtOrAboveTheTallestBarInRoundSteps)
{
    using Ticks = std::vector<std::int64_t>;
    // A maximum of 7 takes steps of 2 and ends at 8; 101 just passes 100 and so needs another step
    // of 50, up to 150. Even 0 gets a tick at 1, which leaves the axis some height.
    const struct {
        std::int64_t maximum;
        Ticks ticks;
    } cases[] = {
        {0, {0, 1}},
        {1, {0, 1}},
        {3, {0, 1, 2, 3}},
        {7, {0, 2, 4, 6, 8}},
        {100, {0, 50, 100}},
        {101, {0, 50, 100, 150}},
        {12345, {0, 5000, 10000, 15000}},
        {999999, {0, 500000, 1000000}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(axisTicks(c.maximum), c.ticks) << c.maximum;
}

TEST(StatsPageRules, EmptyStatisticsGiveFlatBarsStubRowsAndNoApps)
{
    const StatsData empty;
    const auto bars = chartBars(empty, localTime(2024, 3, 5), kZone, kEnglish);
    EXPECT_TRUE(std::all_of(bars.begin(), bars.end(), [](const ChartBar& b) { return b.total == 0; }));
    const auto rows = rowSums(empty);
    ASSERT_EQ(rows.size(), 8u);
    for (const RowSum& row : rows) {
        EXPECT_EQ(row.sum, 0);
        // With every sum at 0 there is no largest row to divide by; 0 / 0 would be NaN, which
        // compares unequal to 0.0.
        EXPECT_EQ(row.fraction, 0.0);
    }
    EXPECT_TRUE(topApps(empty).empty());
}

TEST(StatsPageRules, RowSumsCoverEveryStoredDayInKeyRowOrder)
{
    StatsData data;
    data.days["2023-01-01"] = day(100, {{"R2", 100}});  // long ago: still counted
    data.days["2024-03-05"] = day(150, {{"R2", 100}, {"R1", 100}, {"SPACE", 50}});
    const auto rows = rowSums(data);
    const char* labels[] = {"Number row", "Top row", "Home row", "Bottom row",
                            "Function row", "Enter", "Space", "Backspace"};
    ASSERT_EQ(rows.size(), 8u);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].label, labels[i]);
    // Fractions are measured against the largest row, not the total: R2 has 100 + 100 = 200 and
    // gives 1.0, R1 has 100 / 200 = 0.5 and SPACE 50 / 200 = 0.25.
    EXPECT_EQ(rows[2].sum, 200);
    EXPECT_EQ(rows[2].fraction, 1.0);
    EXPECT_EQ(rows[1].fraction, 0.5);
    EXPECT_EQ(rows[6].fraction, 0.25);
    EXPECT_EQ(rows[0].fraction, 0.0);
}

TEST(StatsPageRules, TopAppsKeepTheSixLargestWithTiesByIdAndUnknownAsAnyOther)
{
    StatsData data;
    data.days["2024-01-01"] = day(0, {}, {{"old.app", 500}});
    data.days["2024-03-05"] = day(0, {}, {{"b.app", 40}, {"a.app", 40}, {"unknown", 60}, {"c", 10},
                                          {"d", 9}, {"e", 8}, {"f", 7}});
    // Counts come from both days, and of the eight ids "e" and "f" fall off the end.
    const auto apps = topApps(data);
    const std::vector<AppCount> expected = {{"old.app", 500}, {"unknown", 60}, {"a.app", 40},
                                            {"b.app", 40},    {"c", 10},       {"d", 9}};
    EXPECT_EQ(apps, expected);
}

TEST(StatsPageRules, ExportNameUsesTheLocalDay)
{
    EXPECT_EQ(exportFileName(localTime(2024, 3, 7), kZone), "Tacta Stats 2024-03-07.json");
    // 23:00 in Berlin is 07:00 on the 8th in Tokyo.
    EXPECT_EQ(exportFileName(localTime(2024, 3, 7, 23), QTimeZone("Asia/Tokyo")), "Tacta Stats 2024-03-08.json");
}

}  // namespace
