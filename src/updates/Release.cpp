/*
 * Turns an install tree into a signed archive and the feed entry that describes it. makeRelease
 * checks the tree and address before it writes anything, then takes size, hash and signature from
 * the finished file. signFeed is the separate last step, over the finished JSON.
 */
#include "updates/Release.h"

#include "platform/InstallCopy.h"
#include "updates/ArchiveVerify.h"
#include "updates/ArchiveWriter.h"

#include <QFile>
#include <QFileInfo>

namespace tacta {

ReleaseResult makeRelease(const ReleaseInput& input, const MinisignSecretKey& key)
{
    const auto version = readCopyVersion(input.tree);
    if (!version)
        return {std::nullopt, QStringLiteral("%1 has no share/tacta/build-info.json").arg(input.tree)};
    if (!QFileInfo(input.tree + QStringLiteral("/bin/tacta")).isExecutable())
        return {std::nullopt, QStringLiteral("%1 has no bin/tacta").arg(input.tree)};
    if (input.url.scheme() != QLatin1String("https"))
        return {std::nullopt, QStringLiteral("the download address must be https")};

    ArchiveWriter writer(input.archive);
    writer.addTree(input.tree);
    // The archive must be closed before it is read back, or size, hash and signature would
    // describe an incomplete file.
    if (const auto error = writer.close())
        return {std::nullopt, *error};

    QFile archive(input.archive);
    if (!archive.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("cannot read ") + input.archive};
    FeedEntry entry;
    entry.version = version->version;
    entry.build = version->build;
    entry.minimumGlibc = input.minimumGlibc;
    entry.architecture = input.architecture;
    entry.systemNotes = input.systemNotes;
    entry.releaseNotes = input.releaseNotes;
    entry.url = input.url;
    entry.length = archive.size();
    entry.sha256 = fileSha256(input.archive);
    // Reads `archive` from its start to its end. The trusted comment ties the file name and build
    // to this signature.
    entry.signature =
        minisignSign(archive, key, archiveTrustedComment(QFileInfo(input.archive).fileName(), version->build));
    // An empty signature is how minisignSign reports a failure.
    if (entry.signature.isEmpty() || entry.sha256.isEmpty())
        return {std::nullopt, QStringLiteral("cannot sign ") + input.archive};
    return {entry, {}};
}

QByteArray signFeed(const QByteArray& feedJson, const MinisignSecretKey& key)
{
    return minisignSign(feedJson, key, QStringLiteral("tacta release feed"));
}

}  // namespace tacta
