/*
 * Picks the feed entry to offer this system, or names why there is none. One pass keeps two maxima
 * by build number: the newest entry of all, and the newest that beats the running build, can run
 * here and lies above the skipped build. Only when the second stays empty is a reason worked out,
 * from the first alone; an empty feed leaves it unknown.
 */
#include "updates/UpdateChoice.h"

#include <gnu/libc-version.h>
#include <sys/utsname.h>

namespace tacta {

namespace {

std::optional<NoUpdateReason> unrunnable(const FeedEntry& entry, const RunningSystem& system)
{
    if (!entry.architecture.isEmpty() && entry.architecture != system.architecture)
        return NoUpdateReason::architectureNotSupported;
    if (!entry.minimumGlibc.isEmpty() && compareBuilds(system.glibc, entry.minimumGlibc) < 0)
        return NoUpdateReason::systemTooOld;
    if (!entry.maximumGlibc.isEmpty() && compareBuilds(system.glibc, entry.maximumGlibc) > 0)
        return NoUpdateReason::systemTooNew;
    return std::nullopt;
}

}  // namespace

UpdateChoice chooseUpdate(const Feed& feed, const RunningSystem& system, const QString& skippedBuild)
{
    UpdateChoice choice;
    for (const FeedEntry& entry : feed.entries) {
        if (!choice.latest || compareBuilds(entry.build, choice.latest->build) > 0)
            choice.latest = entry;
        if (compareBuilds(entry.build, system.build) <= 0 || unrunnable(entry, system))
            continue;
        // With 120 skipped, 118 and 120 are passed over and 121 is offered.
        if (!skippedBuild.isEmpty() && compareBuilds(entry.build, skippedBuild) <= 0)
            continue;
        if (!choice.offer || compareBuilds(entry.build, choice.offer->build) > 0)
            choice.offer = entry;
    }
    if (choice.offer || !choice.latest)
        return choice;
    // Only the newest entry is explained: if it is newer and can run here, the skip is the one
    // cause left.
    const int order = compareBuilds(choice.latest->build, system.build);
    if (order == 0)
        choice.reason = NoUpdateReason::onLatestVersion;
    else if (order < 0)
        choice.reason = NoUpdateReason::onNewerThanLatest;
    else if (const auto why = unrunnable(*choice.latest, system))
        choice.reason = *why;
    else
        choice.reason = NoUpdateReason::skippedVersion;
    return choice;
}

RunningSystem runningSystem(const QString& build)
{
    struct utsname name {};
    ::uname(&name);
    return {build, QString::fromLatin1(gnu_get_libc_version()), QString::fromLatin1(name.machine)};
}

}  // namespace tacta
