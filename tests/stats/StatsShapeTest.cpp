/*
 * Checks the test that raw JSON bytes must pass before a statistics document is built from them.
 * The helpers generate documents at a limit and just past it: days in total, and packs,
 * applications and rows within one day. The largest document the limits allow must be accepted,
 * while one day or one name more is refused. Day keys are also checked on their own, as real
 * calendar dates in one exact spelling.
 */
#include "stats/StatsShape.h"

#include "model/StoredJson.h"
#include "stats/StatsJson.h"

#include <QDate>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tacta;

// Ten years of days, each as full as the store lets it grow.
StatsData honestMaximum(int days = int(kStatsDaysKept))
{
    StatsData data;
    const QDate first(2016, 12, 18);
    DayStats day;
    day.total = 123456789;
    day.bestWPM = 120;
    // Hours add up to 24 × 5000000 = 120000000 and rows to 8 × 15000000, the same sum.
    day.hours.fill(5000000);
    for (int r = 0; r < 8; ++r)
        day.rows.insert(QString::number(r), 15000000);
    for (int p = 0; p < kStatsPacksPerDay; ++p)
        day.packs.insert(QStringLiteral("pack-with-a-long-name-%1").arg(p), 30000000);
    // The number is padded to four digits, so all ids have the same length.
    for (int a = 0; a < kStatsAppsPerDay; ++a)
        day.apps.insert(QStringLiteral("org.example.SomeApplication%1").arg(a, 4, 10, QLatin1Char('0')), 3000000);
    for (int d = 0; d < days; ++d)
        data.days.insert(first.addDays(d).toString(Qt::ISODate), day);
    return data;
}

QByteArray repeated(const QByteArray& open, const QByteArray& item, int count, const QByteArray& close)
{
    QByteArray json = open;
    for (int i = 0; i < count; ++i)
        json += (i > 0 ? "," : "") + item;
    return json + close;
}

QByteArray dayWith(const char* field, int count)
{
    QByteArray json = R"({"days":{"2026-12-15":{")" + QByteArray(field) + R"(":{)";
    // Each name is different, so count is the real number of keys. The inner parentheses matter:
    // they make a QByteArray first, as two plain C strings cannot be added.
    for (int i = 0; i < count; ++i)
        json += (i > 0 ? "," : "") + ("\"n" + QByteArray::number(i)) + "\":1";
    // Closes the field, the day, the days and the document, in that order.
    return json + "}}}}";
}

TEST(StatsShape, RefusesWhatTheStoreNeverWritesBeforeAnythingIsBuilt)
{
    const QByteArray full = encodeCompactStoredJSON(statsToJson(honestMaximum()));
    // The limits on counts and the limit on bytes have to agree: ten full years must still fit.
    ASSERT_LE(full.size(), kMaxStatsDocumentBytes);
    // Differs from the accepted document by a single day.
    const QByteArray oneDayMore = encodeCompactStoredJSON(statsToJson(honestMaximum(int(kStatsDaysKept) + 1)));
    struct Case {
        const char* name;
        QByteArray json;
        bool accepted;
    };
    // The escaped keys decode to the ordinary 2026-01-05, days and apps, yet they are refused,
    // because these names must be spelled plainly. Escapes inside an application id are fine. The
    // long array shows that content under an unknown key is bounded too, and the last three cases
    // that the text must be exactly one complete document.
    const Case cases[] = {
        {"empty document", "{}", true},
        {"indented, as an earlier version wrote it", encodeStoredJSON(statsToJson(honestMaximum(3))), true},
        {"the honest maximum", full, true},
        {"a day more than ten years", oneDayMore, false},
        {"a key that is no date", R"({"days":{"d0000001":{}}})", false},
        {"many tiny days of no date", repeated(R"({"days":{)", R"("d0000001":{})", 5000, "}}"), false},
        {"a date that does not exist", R"({"days":{"2026-02-30":{}}})", false},
        {"a date without its zeros", R"({"days":{"2026-1-05":{}}})", false},
        {"a date spelled with an escape", R"({"days":{"\u0032026-01-05":{}}})", false},
        {"the days spelled with an escape", R"({"d\u0061ys":{"x":{}}})", false},
        {"a field of a day spelled with an escape", R"({"days":{"2026-01-05":{"\u0061pps":{}}}})", false},
        {"4 packs", dayWith("packs", 4), true},
        {"5 packs", dayWith("packs", 5), false},
        {"40 applications", dayWith("apps", 40), true},
        {"41 applications", dayWith("apps", 41), false},
        {"8 rows", dayWith("rows", 8), true},
        {"9 rows", dayWith("rows", 9), false},
        {"an application id with escapes", R"({"days":{"2026-01-05":{"apps":{"a\"b\\c":1}}}})", true},
        {"a long array under a field of its own",
         repeated(R"({"extra":[)", "0", int(kStatsDaysKept) * 120, "]}"), false},
        {"deep nesting", QByteArray(100, '[') + QByteArray(100, ']'), false},
        {"cut off inside a day", R"({"days":{"2026-01-05":{"apps":{"a":)", false},
        {"cut off inside a string", R"({"days":{"2026-01-05)", false},
        {"something after the document", "{} {}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(statsShapeWithinBounds(c.json), c.accepted);
    }
}

TEST(StatsShape, DayKeysAreRealDates)
{
    for (const char* key : {"2026-12-18", "2024-02-29", "0001-01-01", "9999-12-31"})
        EXPECT_TRUE(isStatsDayKey(key)) << key;
    // Several of these have the right length but the wrong content: 2025 is no leap year, there is
    // no year 0, and a sign, underscores or full-width digits don't stand in for the plain
    // characters.
    for (const char* key : {"", "2026-12-1", "2026-13-01", "2025-02-29", "2026_12_18", "+026-12-18", "2026-12-18 ",
                            "0000-01-01", "２０２６-12-18"})
        EXPECT_FALSE(isStatsDayKey(key)) << key;
}

}  // namespace
