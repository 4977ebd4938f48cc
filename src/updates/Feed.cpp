/*
 * Reads, checks and writes the signed list of releases as JSON. readSignedFeed verifies the
 * signature over the raw bytes, hands the same bytes to parseFeed and then judges the dates it
 * gets back; parseFeed looks only at form. One bad entry refuses the whole feed, with the reason
 * in the verdict's problem. feedJson writes the keys that parseFeed reads, so the two must change
 * together. No state is kept here: the caller passes in the clock and the newest publication date
 * seen.
 */
#include "updates/Feed.h"

#include "platform/InstallCopy.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tacta {

namespace {

// A missing key and a value that is no string both give an empty string, so a build written as 215
// without quotes is refused like an absent one.
QString text(const QJsonObject& object, const char* key) { return object.value(QLatin1String(key)).toString(); }

// Fills every field first and checks afterwards; `problem` is set only when nothing is returned.
// The glibc, architecture and notes fields may stay empty and are not checked.
std::optional<FeedEntry> readEntry(const QJsonObject& object, const FeedLimits& limits, QString& problem)
{
    FeedEntry entry;
    entry.version = text(object, "version");
    entry.build = text(object, "build");
    entry.minimumGlibc = text(object, "minimumGlibc");
    entry.maximumGlibc = text(object, "maximumGlibc");
    entry.architecture = text(object, "architecture");
    entry.systemNotes = text(object, "systemNotes");
    entry.releaseNotes = text(object, "releaseNotes");
    // Strict mode makes a malformed address invalid instead of repairing it, so isValid() below
    // can refuse it.
    entry.url = QUrl(text(object, "url"), QUrl::StrictMode);
    // Missing, fractional or quoted lengths become -1 and fail the range check below.
    entry.length = object.value(QLatin1String("length")).toInteger(-1);
    // Lowercased because the check below compares with toHex(), which writes lowercase.
    entry.sha256 = text(object, "sha256").toLatin1().toLower();
    entry.signature = text(object, "signature").toUtf8();
    bool buildIsNumber = false;
    entry.build.toULongLong(&buildIsNumber);
    if (entry.version.isEmpty() || !buildIsNumber) {
        problem = QStringLiteral("an entry without version or build number");
        return std::nullopt;
    }
    if (!entry.url.isValid() || entry.url.scheme() != QLatin1String("https") || entry.url.host().isEmpty()) {
        problem = QStringLiteral("entry %1 has no https address").arg(entry.build);
        return std::nullopt;
    }
    if (entry.length <= 0 || entry.length > limits.maxArchiveBytes) {
        problem = QStringLiteral("entry %1 has no usable length").arg(entry.build);
        return std::nullopt;
    }
    // fromHex() skips characters that are no hex digits, so the way back shows them: 64 characters
    // with one "g" among them come back shorter and differ.
    if (entry.sha256.size() != 64 || QByteArray::fromHex(entry.sha256).toHex() != entry.sha256) {
        problem = QStringLiteral("entry %1 has no SHA-256").arg(entry.build);
        return std::nullopt;
    }
    // Only presence is checked here; the signature can be verified only against the archive
    // itself.
    if (entry.signature.isEmpty()) {
        problem = QStringLiteral("entry %1 is not signed").arg(entry.build);
        return std::nullopt;
    }
    return entry;
}

}  // namespace

int compareBuilds(const QString& a, const QString& b)
{
    // Version numbers and build numbers compare the same way.
    return compareCopyVersions({a, {}}, {b, {}});
}

FeedVerdict readSignedFeed(const QByteArray& body, const QByteArray& signature, const MinisignPublicKey& key,
                           const QDateTime& now, const FeedLimits& limits, const QDateTime& newestSeen)
{
    // Comes before any parsing, so JSON that the key did not sign never reaches parseFeed.
    const MinisignVerdict verdict = minisignVerify(body, signature, key);
    if (!verdict.valid)
        return {std::nullopt, QStringLiteral("feed signature: ") + verdict.problem};
    // When parsing fails, `feed` is empty, the date checks below all pass over it, and the
    // parser's own problem is returned at the end.
    FeedVerdict parsed = parseFeed(body, limits);
    if (parsed.feed && parsed.feed->expires <= now)
        return {std::nullopt, QStringLiteral("feed expired on %1").arg(parsed.feed->expires.toString(Qt::ISODate))};
    // A date far ahead would outrank every honest feed after it.
    if (parsed.feed && parsed.feed->published.isValid()
        && parsed.feed->published > now.addSecs(kFeedClockAllowanceSeconds))
        return {std::nullopt, QStringLiteral("feed is published in the future (%1)")
                                  .arg(parsed.feed->published.toUTC().toString(Qt::ISODate))};
    // An undated feed was made at the latest now.
    const QDateTime made = parsed.feed && parsed.feed->published.isValid() ? parsed.feed->published : now;
    // Made on 1 March 00:00 UTC, a feed may expire up to 1 April 00:00: 30 days plus the one-day
    // allowance.
    if (parsed.feed && parsed.feed->expires > made.addDays(kMaxFeedLifetimeDays).addSecs(kFeedClockAllowanceSeconds))
        return {std::nullopt, QStringLiteral("feed is believed for longer than %1 days (until %2)")
                                  .arg(kMaxFeedLifetimeDays)
                                  .arg(parsed.feed->expires.toUTC().toString(Qt::ISODate))};
    // Undated feeds come from before any dated one.
    if (parsed.feed && newestSeen.isValid()
        && (!parsed.feed->published.isValid() || parsed.feed->published < newestSeen))
        return {std::nullopt, QStringLiteral("feed is older than one already seen (%1)")
                                  .arg(newestSeen.toUTC().toString(Qt::ISODate))};
    // A feed dated exactly `newestSeen` gets here too, so the same feed can be read again.
    return parsed;
}

FeedVerdict parseFeed(const QByteArray& body, const FeedLimits& limits)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {std::nullopt, QStringLiteral("feed is not JSON: ") + error.errorString()};
    const QJsonObject root = document.object();
    Feed feed;
    feed.expires = QDateTime::fromString(text(root, "expires"), Qt::ISODate);
    if (!feed.expires.isValid())
        return {std::nullopt, QStringLiteral("feed has no expiry date")};
    // An absent date means undated, but a present one that cannot be read is refused rather than
    // taken as undated.
    if (root.contains(QLatin1String("published"))) {
        feed.published = QDateTime::fromString(text(root, "published"), Qt::ISODate);
        if (!feed.published.isValid())
            return {std::nullopt, QStringLiteral("feed has an unreadable publication date")};
    }
    // Without an "entries" array this is empty, and a feed with no releases is valid.
    const QJsonArray entries = root.value(QLatin1String("entries")).toArray();
    if (entries.size() > limits.maxEntries)
        return {std::nullopt, QStringLiteral("feed has too many entries")};
    for (const QJsonValue& value : entries) {
        QString problem;
        // A value that is no object turns into an empty one and fails for its missing version.
        const auto entry = readEntry(value.toObject(), limits, problem);
        if (!entry)
            return {std::nullopt, problem};
        feed.entries << *entry;
    }
    return {feed, {}};
}

QByteArray feedJson(const Feed& feed)
{
    QJsonArray entries;
    for (const FeedEntry& entry : feed.entries) {
        QJsonObject object{
            {QStringLiteral("version"), entry.version},
            {QStringLiteral("build"), entry.build},
            {QStringLiteral("url"), entry.url.toString()},
            {QStringLiteral("length"), entry.length},
            {QStringLiteral("sha256"), QString::fromLatin1(entry.sha256)},
            {QStringLiteral("signature"), QString::fromUtf8(entry.signature)},
            {QStringLiteral("releaseNotes"), entry.releaseNotes},
        };
        // Leaves empty values out; parseFeed reads a missing key back as empty, so nothing changes
        // on the round trip.
        const auto optional = [&object](const char* key, const QString& value) {
            if (!value.isEmpty())
                object.insert(QLatin1String(key), value);
        };
        optional("minimumGlibc", entry.minimumGlibc);
        optional("maximumGlibc", entry.maximumGlibc);
        optional("architecture", entry.architecture);
        optional("systemNotes", entry.systemNotes);
        entries << object;
    }
    // Whole seconds in UTC: an expiry at 12:00:00.750 reads back as 12:00:00.
    QJsonObject root{{QStringLiteral("expires"), feed.expires.toUTC().toString(Qt::ISODate)},
                     {QStringLiteral("entries"), entries}};
    if (feed.published.isValid())
        root.insert(QStringLiteral("published"), feed.published.toUTC().toString(Qt::ISODate));
    // The signature covers these exact bytes, so the text must be signed and served without being
    // formatted again.
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

}  // namespace tacta
