#pragma once

#include "updates/Minisign.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace tacta {

// One release in the feed.
struct FeedEntry {
    QString version;          // "2.1"
    QString build;            // "215", grows with every release
    QString minimumGlibc;     // "2.36"; empty: any
    QString maximumGlibc;     // empty: any
    QString architecture;     // "x86_64"; empty: any
    QString systemNotes;      // "Debian 12 or newer", shown as it stands
    QString releaseNotes;     // Markdown
    QUrl url;                 // https only
    qint64 length = 0;
    QByteArray sha256;        // lowercase hex
    QByteArray signature;     // minisign text of the archive

    bool operator==(const FeedEntry&) const = default;
};

// The feed: entries, the moment after which it is no longer believed, and
// when it was made (later feeds replace earlier ones; invalid: undated).
struct Feed {
    QDateTime expires;
    QList<FeedEntry> entries;
    QDateTime published = {};  // none in older feeds
};

// The longest a feed is believed after it was made: the release tool never
// signs one for longer.
inline constexpr int kMaxFeedLifetimeDays = 30;
// How far ahead of this machine's clock a publication date may lie.
inline constexpr qint64 kFeedClockAllowanceSeconds = 24 * 60 * 60;

struct FeedLimits {
    qint64 maxEntries = 500;
    qint64 maxArchiveBytes = 512LL * 1024 * 1024;
};

struct FeedVerdict {
    std::optional<Feed> feed;
    QString problem;
};

// Checks the feed's signature over its exact bytes, then reads it. Refused:
// a bad signature, an expired feed or one without expiry, a feed made before
// `newestSeen` (the newest publication date accepted before; invalid: none),
// so an older feed cannot be replayed while it is still fresh, a feed made
// after `now` (beyond the allowance) or believed for longer than the release
// tool allows (which would lock every later honest feed out), entries
// without https address, length, hash or signature.
FeedVerdict readSignedFeed(const QByteArray& body, const QByteArray& signature, const MinisignPublicKey& key,
                           const QDateTime& now, const FeedLimits& limits = {}, const QDateTime& newestSeen = {});

// Reads the feed's JSON without looking at a signature or the date (the
// release tool reads its own feed back).
FeedVerdict parseFeed(const QByteArray& body, const FeedLimits& limits = {});

// The feed's JSON, as the release tool writes it.
QByteArray feedJson(const Feed& feed);

// Numeric comparison of build numbers ("9" < "10"); dotted parts compared in turn.
int compareBuilds(const QString& a, const QString& b);

}  // namespace tacta
