#include "platform/TimeZoneWatcher.h"

#include "support/FileContents.h"
#include "support/TempDir.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

using namespace tacta;

namespace {

TEST(TimeZoneWatcherTest, IdentityComesFromTheLinkTargetElseTheBytes)
{
    test::TempDir dir;
    test::writeFile(dir.file(QStringLiteral("Berlin")), "TZif berlin");
    test::writeFile(dir.file(QStringLiteral("Paris")), "TZif paris");
    test::writeFile(dir.file(QStringLiteral("copy")), "TZif berlin");
    QFile::link(dir.file(QStringLiteral("Berlin")), dir.file(QStringLiteral("link")));

    const auto id = [&](const char* name) { return TimeZoneWatcher::identity(dir.file(QString::fromLatin1(name))); };
    EXPECT_NE(id("Berlin"), id("Paris")) << "plain files differ by their bytes";
    EXPECT_EQ(id("Berlin"), id("copy"));
    EXPECT_NE(id("link"), id("Berlin")) << "a link is told by its target";
    EXPECT_TRUE(id("missing").isEmpty());
}

// Each way a zone file changes is noticed, again and again.
TEST(TimeZoneWatcherTest, NoticesEveryWayTheZoneFileChanges)
{
    test::TempDir dir;
    const QString zone = dir.file(QStringLiteral("localtime"));
    const QString berlin = dir.file(QStringLiteral("Berlin"));
    const QString paris = dir.file(QStringLiteral("Paris"));
    test::writeFile(berlin, "TZif berlin");
    test::writeFile(paris, "TZif paris");
    test::writeFile(zone, "TZif berlin");

    const auto replaceByRename = [&](const QByteArray& bytes) {
        const QString fresh = dir.file(QStringLiteral("localtime.new"));
        test::writeFile(fresh, bytes);
        ASSERT_EQ(::rename(qPrintable(fresh), qPrintable(zone)), 0);
    };
    const auto relink = [&](const QString& target) {
        QFile::remove(zone);
        ASSERT_TRUE(QFile::link(target, zone));
    };
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"plain file rewritten in place", [&] { test::writeFile(zone, "TZif paris"); }},
        {"plain file replaced by a new one", [&] { replaceByRename("TZif tokyo"); }},
        {"the new file rewritten in place", [&] { test::writeFile(zone, "TZif lima"); }},
        {"plain file turned into a link", [&] { relink(berlin); }},
        {"link pointed elsewhere", [&] { relink(paris); }},
        {"link turned back into a plain file", [&] { replaceByRename("TZif berlin"); }},
    };

    TimeZoneWatcher watcher(zone);
    QByteArray seen;  // the zone file as it was at the last change told
    QObject::connect(&watcher, &TimeZoneWatcher::changed, [&] { seen = TimeZoneWatcher::identity(zone); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const QByteArray now = TimeZoneWatcher::identity(zone);
        EXPECT_TRUE(QTest::qWaitFor([&] { return seen == now; }, 10000));
    }
}

}  // namespace
