#pragma once

#include "updates/Feed.h"
#include "updates/UpdateFramework.h"

#include <optional>

namespace tacta {

// What the running copy and its system are.
struct RunningSystem {
    QString build;         // this copy's build number
    QString glibc;         // "2.36"
    QString architecture;  // "x86_64"
};

struct UpdateChoice {
    std::optional<FeedEntry> offer;   // the newest entry to offer
    std::optional<FeedEntry> latest;  // the newest entry of the feed
    NoUpdateReason reason = NoUpdateReason::unknown;  // when nothing is offered
};

// The newest entry with a higher build number that this system can run and
// that the user did not skip (`skippedBuild`; empty: none). A by-hand check
// with the window ignores the skip.
UpdateChoice chooseUpdate(const Feed& feed, const RunningSystem& system, const QString& skippedBuild);

// This process's system (gnu_get_libc_version, uname).
RunningSystem runningSystem(const QString& build);

}  // namespace tacta
