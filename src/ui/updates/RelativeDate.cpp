/*
 * Turns the gap between two times into a phrase, trying units from seconds up to years and
 * returning at the first that fits. Below 24 hours it counts elapsed time; beyond that it compares
 * local calendar dates. Divisions round down, so 119 seconds reads as 1 minute.
 */
#include "RelativeDate.h"

#include <QCoreApplication>

namespace tacta {

namespace {

QString ago(qint64 count, const char* one, const char* many)
{
    return count == 1 ? QCoreApplication::translate("RelativeDate", one)
                      : QCoreApplication::translate("RelativeDate", many).arg(count);
}

}  // namespace

QString relativeDateText(const QDateTime& then, const QDateTime& now)
{
    // Negative when `then` lies ahead, and 0 when either time is invalid; both end in the "now"
    // branch.
    const qint64 seconds = then.secsTo(now);
    if (seconds < 1)
        return QCoreApplication::translate("RelativeDate", "now");
    if (seconds < 60)
        return ago(seconds, "1 second ago", "%1 seconds ago");
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return ago(minutes, "1 minute ago", "%1 minutes ago");
    const qint64 hours = minutes / 60;
    if (hours < 24)
        return ago(hours, "1 hour ago", "%1 hours ago");
    // Days and longer count in the local calendar, so yesterday evening is
    // "yesterday" this morning.
    const QDate from = then.toLocalTime().date();
    const QDate to = now.toLocalTime().date();
    // A 25-hour day at a clock change can hold 24 elapsed hours within one date, hence the minimum
    // of 1.
    const qint64 days = std::max<qint64>(1, from.daysTo(to));
    if (days < 7)
        return days == 1 ? QCoreApplication::translate("RelativeDate", "yesterday")
                         : ago(days, "", "%1 days ago");
    // Whole months only: 31 January to 28 February gives 1, then 0 as 28 < 31, so its 28 days read
    // as 4 weeks.
    int months = (to.year() - from.year()) * 12 + to.month() - from.month();
    if (to.day() < from.day())
        --months;
    if (months < 1) {
        const qint64 weeks = days / 7;
        return weeks == 1 ? QCoreApplication::translate("RelativeDate", "last week")
                          : ago(weeks, "", "%1 weeks ago");
    }
    if (months < 12)
        return months == 1 ? QCoreApplication::translate("RelativeDate", "last month")
                           : ago(months, "", "%1 months ago");
    const int years = months / 12;
    return years == 1 ? QCoreApplication::translate("RelativeDate", "last year") : ago(years, "", "%1 years ago");
}

}  // namespace tacta
