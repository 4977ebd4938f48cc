/*
 * Runs the release tool as a separate program and feeds its output to the updater's own code, so
 * that the two sides are shown to agree. The steps build on each other: the key signs two releases
 * into one feed, the feed yields the newest entry, and that entry is what the archive is verified
 * against before it is unpacked and run. The last part swaps the archive's name after the check.
 */
#include "updates/ArchiveVerify.h"
#include "updates/Feed.h"
#include "updates/Minisign.h"
#include "updates/UpdateInstall.h"

#include "FakeCopy.h"
#include "support/TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

using namespace tacta;

// A file that cannot be opened reads as empty, which the parsing and verifying steps then report
// as a failure.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Gives the tool's exit code, or -1 when it did not start or finish in time, so a 0 means that it
// ran and succeeded. The output is handed over only when asked for.
int runTool(const QStringList& arguments, QByteArray* output = nullptr)
{
    QProcess tool;
    tool.start(QStringLiteral(TACTA_MAKE_RELEASE), arguments);
    if (!tool.waitForFinished(120000))
        return -1;
    if (output)
        *output = tool.readAllStandardOutput();
    return tool.exitCode();
}

TEST(ReleaseTool, MakesAKeyASignedArchiveAndAFeedTheUpdaterAccepts)
{
    test::TempDir dir;
    const QString secret = dir.file(QStringLiteral("release.key"));
    const QString pub = dir.file(QStringLiteral("release.pub"));
    QByteArray printed;
    ASSERT_EQ(runTool({QStringLiteral("keygen"), QStringLiteral("--secret-key"), secret, QStringLiteral("--public-key"), pub}, &printed), 0);
    EXPECT_EQ(QFileInfo(secret).permissions() & 0x0077, 0);  // the secret key is the owner's alone
    const auto key = parseMinisignPublicKey(readAll(pub));
    ASSERT_TRUE(key);
    EXPECT_EQ(printed.trimmed(), minisignPublicKeyLine(*key));  // the line the build takes
    // A second keygen never overwrites a key.
    EXPECT_NE(runTool({QStringLiteral("keygen"), QStringLiteral("--secret-key"), secret, QStringLiteral("--public-key"), pub}), 0);

    const QString feedPath = dir.file(QStringLiteral("feed.json"));
    // Both runs name the same feed file, so the second has to add to the first's entries and not
    // replace them. The older build goes in first, yet 230 is expected at the head of the list
    // below.
    for (const char* build : {"215", "230"}) {
        const QString tree = dir.file(QStringLiteral("tree-%1").arg(build));
        ASSERT_TRUE(test::makeFakeCopy(tree, QStringLiteral("2.1"), QString::fromUtf8(build)));
        const QString archive = dir.file(QStringLiteral("tacta-%1.tar.zst").arg(build));
        ASSERT_EQ(runTool({QStringLiteral("release"), QStringLiteral("--tree"), tree, QStringLiteral("--archive"), archive,
                           QStringLiteral("--url"), QStringLiteral("https://tacta.example.org/tacta-%1.tar.zst").arg(build),
                           QStringLiteral("--secret-key"), secret, QStringLiteral("--feed"), feedPath, QStringLiteral("--days"),
                           QStringLiteral("3")}),
                  0);
    }
    const FeedVerdict verdict = readSignedFeed(readAll(feedPath), readAll(feedPath + QStringLiteral(".minisig")), *key,
                                               QDateTime::currentDateTimeUtc());
    ASSERT_TRUE(verdict.feed) << verdict.problem.toStdString();
    ASSERT_EQ(verdict.feed->entries.size(), 2);
    // This clock reading is later than the one the tool took, so three days from now is at or
    // after the expiry.
    EXPECT_LE(verdict.feed->expires, QDateTime::currentDateTimeUtc().addDays(3));
    // The same bytes and signature are read as if four days had passed, one more than the feed was
    // signed for.
    EXPECT_FALSE(readSignedFeed(readAll(feedPath), readAll(feedPath + QStringLiteral(".minisig")), *key,
                                QDateTime::currentDateTimeUtc().addDays(4))
                     .feed);  // replayed after its date

    EXPECT_TRUE(verdict.feed->published.isValid());
    EXPECT_EQ(verdict.feed->published.daysTo(verdict.feed->expires), 3);

    // A feed lives 1 to 30 days: anything else is refused before anything is written.
    for (const char* bad : {"0", "-1", "31", "99999", "x", "", "1.5"}) {
        SCOPED_TRACE(bad);
        const QString tree = dir.file(QStringLiteral("tree-215"));
        const QString archive = dir.file(QStringLiteral("bad.tar.zst"));
        const QString badFeed = dir.file(QStringLiteral("bad.json"));
        EXPECT_NE(runTool({QStringLiteral("release"), QStringLiteral("--tree"), tree, QStringLiteral("--archive"), archive,
                           QStringLiteral("--url"), QStringLiteral("https://tacta.example.org/bad.tar.zst"),
                           QStringLiteral("--secret-key"), secret, QStringLiteral("--feed"), badFeed,
                           QStringLiteral("--days"), QString::fromUtf8(bad)}),
                  0);
        EXPECT_FALSE(QFileInfo::exists(archive));
        EXPECT_FALSE(QFileInfo::exists(badFeed));
    }

    const FeedEntry& newest = verdict.feed->entries.first();
    EXPECT_EQ(newest.build, QStringLiteral("230"));
    const QString archive = dir.file(QStringLiteral("tacta-230.tar.zst"));
    // verifyArchive gives a value that is true when something is wrong, so false means that the
    // archive matches its entry.
    EXPECT_FALSE(verifyArchive(archive, newest, *key));
    // The last argument is the running build, 200 here, which the update to 230 has to exceed.
    const PrepareResult prepared = prepareUpdate(archive, dir.file(QStringLiteral("staging")), newest.build, QStringLiteral("200"));
    ASSERT_TRUE(prepared.update) << prepared.error.toStdString();
    EXPECT_EQ(test::runCopy(prepared.update->tree), "tacta 2.1 230");

    // What is unpacked is what was checked, through one descriptor, even when
    // the name is given to another archive in between.
    QFile checked(archive);
    // The file stays open from the check to the unpacking. On Linux an open descriptor keeps
    // leading to the same data after its name is removed.
    ASSERT_TRUE(checked.open(QIODevice::ReadOnly));
    ASSERT_FALSE(verifyArchive(checked, newest, *key));
    ASSERT_TRUE(QFile::remove(archive));
    // The old name has to be removed first, since QFile::rename does not overwrite an existing
    // file.
    ASSERT_TRUE(QFile::rename(dir.file(QStringLiteral("tacta-215.tar.zst")), archive));
    EXPECT_TRUE(verifyArchive(archive, newest, *key)) << "the name now leads to another archive";
    const PrepareResult same = prepareUpdate(checked.handle(), dir.file(QStringLiteral("staging-2")), newest.build,
                                             QStringLiteral("200"));
    ASSERT_TRUE(same.update) << same.error.toStdString();
    // Had the archive been opened again by name, this would print build 215.
    EXPECT_EQ(test::runCopy(same.update->tree), "tacta 2.1 230");
}

}  // namespace
