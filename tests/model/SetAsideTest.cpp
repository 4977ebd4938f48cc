/*
 * Pins the names given to files that are set aside: the document's name, a UTC time to the second,
 * and a number when that name is taken. It also checks which names in a folder listing count as
 * such files for a given document, and that they come back newest first.
 */
#include "model/SetAside.h"

#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(SetAside, EachNameIsOfItsOwnAndTheNewestComeFirst)
{
    const QDateTime at(QDate(2026, 12, 18), QTime(6, 3, 16), Qt::UTC);
    QSet<QString> taken;
    // Stands in for the folder by remembering each name it hands out, so a second call for the
    // same moment has to pick another.
    const auto next = [&](const QDateTime& when) {
        const QString name = tacta::setAsideName("stats.json", when, [&](const QString& n) { return taken.contains(n); });
        taken.insert(name);
        return name;
    };
    EXPECT_EQ(next(at), "stats.json.20261218T060316Z.corrupt");
    EXPECT_EQ(next(at), "stats.json.20261218T060316Z-2.corrupt");
    EXPECT_EQ(next(at), "stats.json.20261218T060316Z-3.corrupt");
    // In UTC whatever the zone of the moment given.
    EXPECT_EQ(next(at.toTimeZone(QTimeZone("Asia/Tokyo")).addSecs(1)), "stats.json.20261218T060317Z.corrupt");

    const QStringList entries{
        "stats.json.20261218T060316Z-3.corrupt",
        "stats.json.20261218T060316Z.corrupt",
        "stats.json.corrupt",                          // an earlier version's: not counted, never removed
        "stats.json.20261218T060316Z-10.corrupt",
        "stats.json.20261218T060317Z.corrupt",
        "stats.json.20251218T060317Z.corrupt",
        "stats.json",
        "stats.backup.json.20261218T060316Z.corrupt",  // another document's
        "stats.json.20261218T060316Z-0.corrupt",       // none we make
        "stats.json.2026-12-18.corrupt",
    };
    // The numbers compare by value, so -10 counts as newer than -3 although it sorts first as
    // text. The name without a number was the first of its second and comes last among them.
    EXPECT_EQ(tacta::setAsidesOf("stats.json", entries),
              (QStringList{"stats.json.20261218T060317Z.corrupt", "stats.json.20261218T060316Z-10.corrupt",
                           "stats.json.20261218T060316Z-3.corrupt", "stats.json.20261218T060316Z.corrupt",
                           "stats.json.20251218T060317Z.corrupt"}));
}

}  // namespace
