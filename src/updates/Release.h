#pragma once

#include "updates/Feed.h"
#include "updates/Minisign.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace tacta {

struct ReleaseInput {
    QString tree;            // an install tree (bin/tacta, share/tacta/build-info.json, ...)
    QString archive;         // where the .tar.zst goes
    QUrl url;                // where it will be downloaded from
    QString releaseNotes;    // Markdown
    QString minimumGlibc;
    QString architecture;
    QString systemNotes;
};

struct ReleaseResult {
    std::optional<FeedEntry> entry;
    QString error;
};

// Packs the tree, signs the archive and describes it as a feed entry. The
// version and build come from the tree's build-info.json.
ReleaseResult makeRelease(const ReleaseInput& input, const MinisignSecretKey& key);

// The feed's signature, to be served beside it as <feed>.minisig.
QByteArray signFeed(const QByteArray& feedJson, const MinisignSecretKey& key);

}  // namespace tacta
