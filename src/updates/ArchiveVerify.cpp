/*
 * Checks a downloaded archive step by step, from cheap to costly: size, then SHA-256, then
 * signature, then the build named in the signed comment. The first mismatch ends the check and its
 * reason is returned. The path versions only open the file and pass it on; the real work runs on
 * one open file, which is rewound between passes.
 */
#include "updates/ArchiveVerify.h"

#include <QFile>
#include <QFileInfo>

#include <sodium.h>

namespace tacta {

QByteArray fileSha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fileSha256(file);
}

QByteArray fileSha256(QIODevice& file)
{
    if (!sodiumReady() || !file.seek(0))
        return {};
    crypto_hash_sha256_state state;
    crypto_hash_sha256_init(&state);
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        // A read may return fewer bytes than asked for, so only `read` bytes of the uninitialised
        // buffer are hashed.
        const qint64 read = file.read(buffer.data(), buffer.size());
        if (read < 0)
            return {};
        if (read == 0)
            break;
        crypto_hash_sha256_update(&state, reinterpret_cast<const unsigned char*>(buffer.constData()),
                                  static_cast<unsigned long long>(read));
    }
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256_final(&state, digest);
    return QByteArray(reinterpret_cast<const char*>(digest), sizeof digest).toHex();
}

// The build must stay last, because verifyArchive tests the end of the comment.
QString archiveTrustedComment(const QString& fileName, const QString& build)
{
    return QStringLiteral("file:%1 build:%2").arg(fileName, build);
}

std::optional<QString> verifyArchive(const QString& path, const FeedEntry& entry, const MinisignPublicKey& key)
{
    // Refuses folders and special files first; opening a named pipe, for instance, could block.
    if (!QFileInfo(path).isFile())
        return QStringLiteral("the archive is no file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("the archive cannot be read");
    return verifyArchive(file, entry, key);
}

std::optional<QString> verifyArchive(QFile& file, const FeedEntry& entry, const MinisignPublicKey& key)
{
    // The size of what is open, not of whatever the name leads to now.
    const qint64 size = file.size();
    if (size != entry.length)
        return QStringLiteral("the archive is %1 bytes, the feed says %2").arg(size).arg(entry.length);
    const QByteArray digest = fileSha256(file);
    // A failed hash is empty, so both lengths are tested before 64 bytes are compared. The
    // comparison is byte for byte: the feed's digest must be lowercase hex.
    if (digest.size() != 64 || entry.sha256.size() != 64
        || sodium_memcmp(digest.constData(), entry.sha256.constData(), 64) != 0)
        return QStringLiteral("the archive's SHA-256 does not match the feed");
    // Hashing left the position at the end.
    if (!file.seek(0))
        return QStringLiteral("the archive cannot be read");
    const MinisignVerdict verdict = minisignVerify(file, entry.signature, key, entry.length);
    // Rewound before the verdict is looked at, so the position is also reset when the signature
    // fails.
    if (!file.seek(0))
        return QStringLiteral("the archive cannot be read");
    if (!verdict.valid)
        return QStringLiteral("archive signature: ") + verdict.problem;
    // The leading space makes the whole number count: a comment ending in " build:1215" does not
    // pass for build 215.
    if (!verdict.trustedComment.endsWith(QStringLiteral(" build:") + entry.build))
        return QStringLiteral("the archive is signed for another build");
    return std::nullopt;
}

}  // namespace tacta
