/*
 * Turns a statistics document into the values and texts the page displays: bars, axis ticks, row
 * shares, top applications and a file name. Nothing is remembered between calls; the current time,
 * the zone and the locale come in as arguments. Day windows, ranking and day keys come from the
 * stats queries, while scaling, rounding and labelling happen here.
 */
#include "ui/stats/StatsPageRules.h"

#include "model/Slot.h"
#include "stats/StatsQueries.h"

#include <QCoreApplication>

#include <algorithm>

namespace tacta::statspage {

namespace {

constexpr int kChartDays = 14;
constexpr int kTopAppCount = 6;

QString rowLabel(Slot slot)
{
    switch (slot) {
    case Slot::r0: return QCoreApplication::translate("StatsPage", "Number row");
    case Slot::r1: return QCoreApplication::translate("StatsPage", "Top row");
    case Slot::r2: return QCoreApplication::translate("StatsPage", "Home row");
    case Slot::r3: return QCoreApplication::translate("StatsPage", "Bottom row");
    case Slot::r4: return QCoreApplication::translate("StatsPage", "Function row");
    case Slot::enter: return QCoreApplication::translate("StatsPage", "Enter");
    case Slot::space: return QCoreApplication::translate("StatsPage", "Space");
    case Slot::backspace: return QCoreApplication::translate("StatsPage", "Backspace");
    }
    // The switch has no default case, so a compiler can warn when a new Slot has no label; the
    // empty text covers values outside the enumeration.
    return {};
}

// Day and abbreviated month in the locale's order: "7 Mar" or "Mar 7".
QString dayMonthLabel(QDate date, const QLocale& locale)
{
    const QString shortFormat = locale.dateFormat(QLocale::ShortFormat);
    const qsizetype day = shortFormat.indexOf(QLatin1Char('d'));
    const qsizetype month = shortFormat.indexOf(QLatin1Char('M'));
    // In "M/d/yy" the M stands at 0 and the d at 2, so the month goes first; in "dd.MM.yy" the d
    // comes first. A pattern without an M keeps the day first.
    const bool monthFirst = month >= 0 && (day < 0 || month < day);
    return locale.toString(date, monthFirst ? QStringLiteral("MMM d") : QStringLiteral("d MMM"));
}

}  // namespace

QString groupedCount(std::int64_t count, const QLocale& locale)
{
    QLocale grouped = locale;
    // The caller's locale may have grouping switched off, so the option is cleared on a copy.
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(qlonglong(count));
}

QString dayCountText(std::int64_t days)
{
    return QString::number(days) + (days == 1 ? QStringLiteral(" day") : QStringLiteral(" days"));
}

std::int64_t bestStreakShown(const StatsData& data, std::int64_t currentStreak)
{
    return std::max(data.bestStreak, currentStreak);
}

std::vector<ChartBar> chartBars(const StatsData& data, const QDateTime& now, const QTimeZone& zone,
                                const QLocale& locale)
{
    const QDate today = now.toTimeZone(zone).date();
    std::vector<ChartBar> bars;
    for (const stats::DayTotal& day : stats::lastDays(data.days, kChartDays, now, zone)) {
        // The parity is counted back from today, so today's bar has a label whatever the date is,
        // yesterday's has none, and the labels move along each day.
        const bool labelled = day.date.daysTo(today) % 2 == 0;
        bars.push_back({day.date, day.total, day.date == today,
                        labelled ? dayMonthLabel(day.date, locale) : QString()});
    }
    return bars;
}

std::vector<std::int64_t> axisTicks(std::int64_t maximum)
{
    if (maximum <= 0)
        return {0, 1};
    // About four steps up to the top.
    const double rough = double(maximum) / 4.0;
    // Finds the largest power of ten not above the rough step, but at least 1. A maximum of 1234
    // gives a rough step of 308.5 and a power of 100.
    std::int64_t power = 1;
    while (double(power) * 10 <= rough)
        power *= 10;
    std::int64_t step = power;
    // For 1234 the factors try 100, 200 and 500, and 500 is the first to reach 308.5, so the ticks
    // are 0, 500, 1000 and 1500. Factor 10 is large enough in any case, because the loop above
    // ended with ten times the power above the rough step.
    for (std::int64_t factor : {1, 2, 5, 10}) {
        step = factor * power;
        if (double(step) >= rough)
            break;
    }
    std::vector<std::int64_t> ticks;
    for (std::int64_t value = 0;; value += step) {
        ticks.push_back(value);
        if (value >= maximum)
            break;
    }
    return ticks;
}

std::vector<RowSum> rowSums(const StatsData& data)
{
    std::vector<RowSum> rows;
    std::int64_t largest = 0;
    for (Slot slot : kAllSlots) {
        // Days are keyed by slotName() and not by the translated label, so the lookup does not
        // depend on the language. A day without the key adds 0.
        const QString name = slotName(slot);
        std::int64_t sum = 0;
        for (const DayStats& day : data.days)
            addCount(sum, day.rows.value(name, 0));
        largest = std::max(largest, sum);
        rows.push_back({rowLabel(slot), sum, 0});
    }
    // Fractions need the largest sum, hence the second pass: sums of 50 and 200 become 0.25 and 1.
    // When every sum is 0 the scale is 1, which avoids dividing 0 by 0.
    const double scale = largest < 1 ? 1.0 : double(largest);
    for (RowSum& row : rows)
        row.fraction = std::clamp(double(row.sum) / scale, 0.0, 1.0);
    return rows;
}

std::vector<AppCount> topApps(const StatsData& data)
{
    std::vector<AppCount> apps;
    for (const stats::NamedCount& entry : stats::top(stats::CountField::apps, data.days, kTopAppCount))
        apps.push_back({entry.name, entry.count});
    return apps;
}

QString exportFileName(const QDateTime& now, const QTimeZone& zone)
{
    return QStringLiteral("Tacta Stats %1.json").arg(stats::dayKey(now, zone));
}

}  // namespace tacta::statspage
