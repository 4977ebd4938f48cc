/*
 * Checks the wording of a past time relative to a given "now". Passing now in keeps the results
 * independent of the clock.
 */
#include "ui/updates/RelativeDate.h"

#include <gtest/gtest.h>

using namespace tacta;

namespace {

TEST(RelativeDate, LargestUnitInWords)
{
    // Local times, so calendar days are the reader's own.
    const QDateTime now(QDate(2026, 5, 20), QTime(9, 30));
    // Below 24 hours elapsed time counts, so 23 hours ago reads as hours though it falls on the
    // previous date. Beyond that calendar days count: 18 May 23:59 is only 33.5 hours back, yet
    // two dates, hence "2 days ago". Weeks are whole sevens until a full calendar month has
    // passed: 21 April is 29 days back, 4 weeks, and 20 April is "last month".
    const struct {
        const char* name;
        QDateTime then;
        const char* text;
    } cases[] = {
        {"same moment", now, "now"},
        {"clock set back", now.addSecs(300), "now"},
        {"one second", now.addSecs(-1), "1 second ago"},
        {"59 seconds", now.addSecs(-59), "59 seconds ago"},
        {"one minute", now.addSecs(-60), "1 minute ago"},
        {"59 minutes", now.addSecs(-59 * 60 - 59), "59 minutes ago"},
        {"one hour", now.addSecs(-3600), "1 hour ago"},
        {"23 hours", now.addSecs(-23 * 3600), "23 hours ago"},
        {"yesterday evening", QDateTime(QDate(2026, 5, 19), QTime(8, 0)), "yesterday"},
        {"two calendar days", QDateTime(QDate(2026, 5, 18), QTime(23, 59)), "2 days ago"},
        {"six days", QDateTime(QDate(2026, 5, 14), QTime(9, 30)), "6 days ago"},
        {"seven days", QDateTime(QDate(2026, 5, 13), QTime(9, 30)), "last week"},
        {"three weeks", QDateTime(QDate(2026, 4, 29), QTime(9, 30)), "3 weeks ago"},
        {"a day short of a month", QDateTime(QDate(2026, 4, 21), QTime(9, 30)), "4 weeks ago"},
        {"a month", QDateTime(QDate(2026, 4, 20), QTime(9, 30)), "last month"},
        {"five months", QDateTime(QDate(2025, 12, 1), QTime(9, 30)), "5 months ago"},
        {"a year", QDateTime(QDate(2025, 5, 20), QTime(9, 30)), "last year"},
        {"three years", QDateTime(QDate(2023, 1, 2), QTime(9, 30)), "3 years ago"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(relativeDateText(c.then, now), c.text) << c.name;
}

}  // namespace
