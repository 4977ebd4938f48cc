#pragma once

#include "updates/Feed.h"
#include "updates/Minisign.h"

#include <QFile>
#include <QString>

#include <optional>

namespace tacta {

// Checks a downloaded archive against its feed entry before anything reads
// its contents: the exact length, the SHA-256, and the signature, whose
// trusted comment must name the entry's build. None: it passed; else why not.
std::optional<QString> verifyArchive(const QString& path, const FeedEntry& entry, const MinisignPublicKey& key);
// The same through an open file, read from its start: what passed is what
// the caller then unpacks through the same descriptor, whatever happens to
// the name meanwhile. Leaves the file at its start.
std::optional<QString> verifyArchive(QFile& archive, const FeedEntry& entry, const MinisignPublicKey& key);

// The trusted comment the release tool signs an archive with.
QString archiveTrustedComment(const QString& fileName, const QString& build);

// The lowercase hex SHA-256 of a file; empty when it cannot be read.
QByteArray fileSha256(const QString& path);
// Of an open file's whole content, read from its start.
QByteArray fileSha256(QIODevice& file);

}  // namespace tacta
