/*
 * Tests the way from a signed feed to an offered update, and the file that keeps the user's
 * choices. The feed tests build a Feed, turn it into JSON, sign those exact bytes with a fresh key
 * pair and hand both to readSignedFeed with a fixed time. The choice test skips signing and gives
 * chooseUpdate a Feed directly. Most tests are tables whose rows differ in little, with the row's
 * name traced so that a failure tells which one broke.
 */
#include "updates/Feed.h"
#include "updates/UpdateChoice.h"
#include "updates/UpdateStateFile.h"

#include "support/TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using namespace tacta;

// Gives a well-formed entry that the tests then alter. Only the version, build and URL vary:
// entry("2.1", "215") points at t-215.tar.zst. The hash has the right length and the signature is
// merely not empty, which is enough here because no archive is fetched or verified in these tests.
FeedEntry entry(const char* version, const char* build)
{
    FeedEntry e;
    e.version = QString::fromUtf8(version);
    e.build = QString::fromUtf8(build);
    e.url = QUrl(QStringLiteral("https://tacta.example.org/t-%1.tar.zst").arg(e.build));
    e.length = 1000;
    e.sha256 = QByteArray(64, 'a');
    e.signature = "untrusted comment: x\n...";
    return e;
}

TEST(Feed, OnlyASignedFreshWellFormedFeedIsRead)
{
    const MinisignKeyPair keys = generateMinisignKeyPair();
    // A fixed time in place of the real clock keeps each expiry at the same distance on whatever
    // day the test runs.
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T12:00:00Z"), Qt::ISODate);
    const Feed good{now.addDays(3), {entry("2.1", "215")}};
    const QByteArray json = feedJson(good);
    const FeedVerdict read = readSignedFeed(json, minisignSign(json, keys.secretKey, QStringLiteral("feed")), keys.publicKey, now);
    ASSERT_TRUE(read.feed) << read.problem.toStdString();
    ASSERT_EQ(read.feed->entries.size(), 1);
    EXPECT_EQ(read.feed->entries.first(), good.entries.first());

    // Each use changes one field of an otherwise good entry, so a refusal can only come from that
    // field.
    const auto spoilt = [](const std::function<void(FeedEntry&)>& spoil) {
        FeedEntry e = entry("2.1", "215");
        spoil(e);
        return e;
    };
    struct Case {
        const char* name;
        Feed feed;
    };
    // The expired feed ended one second before now, and the huge length is 1LL << 40, or
    // 1,099,511,627,776. The feeds with spoilt entries expire a day ahead, so their dates are not
    // what gets them refused.
    const Case cases[] = {
        {"expired", {now.addSecs(-1), {entry("2.1", "215")}}},
        {"no expiry", {QDateTime(), {entry("2.1", "215")}}},
        {"plain http", {now.addDays(1), {spoilt([](FeedEntry& e) { e.url = QUrl(QStringLiteral("http://tacta.example.org/t.tar.zst")); })}}},
        {"no length", {now.addDays(1), {spoilt([](FeedEntry& e) { e.length = 0; })}}},
        {"huge", {now.addDays(1), {spoilt([](FeedEntry& e) { e.length = 1LL << 40; })}}},
        {"short hash", {now.addDays(1), {spoilt([](FeedEntry& e) { e.sha256 = "abc"; })}}},
        {"unsigned entry", {now.addDays(1), {spoilt([](FeedEntry& e) { e.signature.clear(); })}}},
        {"build not a number", {now.addDays(1), {spoilt([](FeedEntry& e) { e.build = QStringLiteral("2.1-beta"); })}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray body = feedJson(c.feed);
        // The spoilt feed is signed with the right key, so the signature holds and the refusal has
        // to come from the content.
        const FeedVerdict verdict = readSignedFeed(body, minisignSign(body, keys.secretKey, QStringLiteral("feed")), keys.publicKey, now);
        EXPECT_FALSE(verdict.feed);
        EXPECT_FALSE(verdict.problem.isEmpty());
    }
    // A replayed signature of another feed does not cover this one.
    const QByteArray other = feedJson(Feed{now.addDays(9), {entry("2.2", "230")}});
    // Both feeds are acceptable in themselves and the key is the right one; only the signed bytes
    // differ from those presented.
    EXPECT_FALSE(readSignedFeed(other, minisignSign(json, keys.secretKey, QStringLiteral("feed")), keys.publicKey, now).feed);
}

TEST(Feed, AnOlderFeedThanOneSeenIsRefused)
{
    const MinisignKeyPair keys = generateMinisignKeyPair();
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T12:00:00Z"), Qt::ISODate);
    // Two days back leaves room for a feed one second newer that is still in the past, so the
    // limit on dates ahead of the clock plays no part here.
    const QDateTime seen = now.addDays(-2);
    struct Case {
        const char* name;
        QDateTime published;
        QDateTime newestSeen;
        bool read;
    };
    // An invalid date means undated in the published column and nothing seen in the next. The
    // comparison admits equality, since the same feed is fetched again and again: published at
    // seen is read, at seen minus one second it is refused. Once a dated feed has been seen, an
    // undated one no longer passes, or dropping the date would get round the order.
    const Case cases[] = {
        {"nothing seen, undated", {}, {}, true},
        {"nothing seen, dated", seen, {}, true},
        {"the same feed again", seen, seen, true},
        {"a newer feed", seen.addSecs(1), seen, true},
        {"an older feed, still fresh", seen.addSecs(-1), seen, false},
        {"an undated feed after a dated one", {}, seen, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray body = feedJson(Feed{now.addDays(3), {entry("2.1", "215")}, c.published});
        const FeedVerdict verdict = readSignedFeed(body, minisignSign(body, keys.secretKey, QStringLiteral("feed")),
                                                   keys.publicKey, now, {}, c.newestSeen);
        EXPECT_EQ(verdict.feed.has_value(), c.read) << verdict.problem.toStdString();
        // A refused feed has no value to look into, so the date is compared only for the rows that
        // are read.
        if (verdict.feed) {
            EXPECT_EQ(verdict.feed->published, c.published);
        }
    }
}

// Dates far ahead would outrank every honest feed made after them: a feed is
// read only when made by now (give or take the allowance) and believed no
// longer than the release tool ever signs one for.
TEST(Feed, DatesBeyondWhatTheReleaseToolWritesAreRefused)
{
    const MinisignKeyPair keys = generateMinisignKeyPair();
    const QDateTime now = QDateTime::fromString(QStringLiteral("2026-12-16T12:00:00Z"), Qt::ISODate);
    const QDateTime farAhead = QDateTime::fromString(QStringLiteral("9999-12-31T00:00:00Z"), Qt::ISODate);
    // The rows are computed from the updater's own constants, so they stay on the edges when a
    // limit changes.
    const qint64 allowance = kFeedClockAllowanceSeconds;
    const int lifetime = kMaxFeedLifetimeDays;
    struct Case {
        const char* name;
        QDateTime published;
        QDateTime expires;
        bool read;
    };
    // The rows sit on both sides of each limit. A feed made a day ago may expire at lifetime - 1
    // days from now, which is a span of exactly the lifetime. The row that is too long runs a
    // whole day, the allowance and one more second past it, so it is refused even if the allowance
    // is granted on top. Undated feeds have no start to measure from, yet their expiry is still
    // bounded.
    const Case cases[] = {
        {"made now, the longest lifetime", now, now.addDays(lifetime), true},
        {"made a day ago", now.addDays(-1), now.addDays(lifetime - 1), true},
        {"made within the clock allowance ahead", now.addSecs(allowance), now.addDays(3), true},
        {"made just past the allowance", now.addSecs(allowance + 1), now.addDays(3), false},
        {"published and expiring in 9999", farAhead, farAhead, false},
        {"made now, expiring in 9999", now, farAhead, false},
        {"believed a day longer than the tool signs", now, now.addDays(lifetime + 1).addSecs(allowance + 1), false},
        {"undated, the longest lifetime", {}, now.addDays(lifetime), true},
        {"undated, expiring in 9999", {}, farAhead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray body = feedJson(Feed{c.expires, {entry("2.1", "215")}, c.published});
        const FeedVerdict verdict = readSignedFeed(body, minisignSign(body, keys.secretKey, QStringLiteral("feed")),
                                                   keys.publicKey, now);
        EXPECT_EQ(verdict.feed.has_value(), c.read) << verdict.problem.toStdString();
        // The problem text and the feed exclude each other: it is empty exactly when the feed was
        // read.
        EXPECT_EQ(verdict.problem.isEmpty(), c.read);
    }
}

TEST(UpdateChoice, OffersTheNewestRunnableBuildAndSaysWhyNot)
{
    // The table is judged against this system: build 200 is running, on glibc 2.36 and x86_64. A
    // minimum of 2.38 is therefore too new for it and a maximum of 2.31 too old, while an empty
    // limit or architecture sets no condition.
    const RunningSystem system{QStringLiteral("200"), QStringLiteral("2.36"), QStringLiteral("x86_64")};
    const auto with = [](const char* version, const char* build, const char* minGlibc, const char* maxGlibc,
                         const char* arch) {
        FeedEntry e = entry(version, build);
        e.minimumGlibc = QString::fromUtf8(minGlibc);
        e.maximumGlibc = QString::fromUtf8(maxGlibc);
        e.architecture = QString::fromUtf8(arch);
        return e;
    };
    struct Case {
        const char* name;
        QList<FeedEntry> entries;
        const char* skipped;
        const char* offered;  // "" for none
        // Compared only when nothing is offered, so in the rows with an offer the value is a
        // filler.
        NoUpdateReason reason;
        const char* latest;
    };
    // Builds compare as numbers: as text "9" would come after "1000", but 1000 is offered. The
    // latest build is reported even when it cannot be offered: with 230 needing glibc 2.38 and 215
    // needing nothing, the offer is 215 and the latest 230. Skipping 215 hides that build alone,
    // so 230 is still offered.
    const Case cases[] = {
        {"newer", {entry("2.0", "200"), entry("2.1", "215")}, "", "215", NoUpdateReason::unknown, "215"},
        {"newest of several", {entry("2.1", "215"), entry("2.2", "230"), entry("1.0", "100")}, "", "230", NoUpdateReason::unknown, "230"},
        {"build 9 is older than 10", {entry("9", "9"), entry("2.1", "1000")}, "", "1000", NoUpdateReason::unknown, "1000"},
        {"same build", {entry("2.0", "200")}, "", "", NoUpdateReason::onLatestVersion, "200"},
        {"older only", {entry("1.9", "150")}, "", "", NoUpdateReason::onNewerThanLatest, "150"},
        {"empty feed", {}, "", "", NoUpdateReason::unknown, ""},
        {"needs a newer C library", {with("2.1", "215", "2.38", "", "")}, "", "", NoUpdateReason::systemTooOld, "215"},
        {"for older systems", {with("2.1", "215", "", "2.31", "")}, "", "", NoUpdateReason::systemTooNew, "215"},
        {"another processor", {with("2.1", "215", "", "", "aarch64")}, "", "", NoUpdateReason::architectureNotSupported, "215"},
        {"runnable older one offered", {with("2.2", "230", "2.38", "", ""), entry("2.1", "215")}, "", "215", NoUpdateReason::unknown, "230"},
        {"skipped", {entry("2.1", "215")}, "215", "", NoUpdateReason::skippedVersion, "215"},
        {"newer than the skipped", {entry("2.1", "215"), entry("2.2", "230")}, "215", "230", NoUpdateReason::unknown, "230"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UpdateChoice choice = chooseUpdate(Feed{QDateTime::currentDateTimeUtc(), c.entries}, system, QString::fromUtf8(c.skipped));
        // Qt treats a null and an empty string as equal, so "" in the table matches a missing
        // offer.
        EXPECT_EQ(choice.offer ? choice.offer->build : QString(), QString::fromUtf8(c.offered));
        EXPECT_EQ(choice.latest ? choice.latest->build : QString(), QString::fromUtf8(c.latest));
        if (!choice.offer) {
            EXPECT_EQ(choice.reason, c.reason);
        }
    }
}

TEST(UpdateStateFile, KeepsTheChoicesForTheUserAlone)
{
    test::TempDir dir;
    const QString path = dir.file(QStringLiteral("updater.json"));
    // The file does not exist yet, and reading it has to give the default state.
    EXPECT_EQ(readUpdateState(path), UpdateState{});
    // The quarter second is there on purpose: the round trip has to keep milliseconds, which the
    // plain ISO format would drop.
    const UpdateState state{false, true, QDateTime::fromString(QStringLiteral("2026-12-16T10:00:00.250Z"), Qt::ISODateWithMs),
                            QStringLiteral("215"), QDateTime::fromString(QStringLiteral("2026-12-15T09:00:00Z"), Qt::ISODate)};
    ASSERT_TRUE(writeUpdateState(path, state));
    EXPECT_EQ(readUpdateState(path), state);
    EXPECT_EQ(QFileInfo(path).permissions() & 0x0077, 0);  // nothing for group or others
}

}  // namespace
