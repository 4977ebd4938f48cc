/*
 * Turns an update archive into an installed copy in two separate steps. Preparing unpacks it into
 * a staging folder and tests what came out, giving back a PreparedUpdate or a reason; installing
 * takes that result, checks the target again and swaps the tree in. The install and the clean-up
 * of leftovers both run the same ownership test first and change nothing when it names a problem.
 */
#include "updates/UpdateInstall.h"

#include "platform/RemoveTree.h"
#include "updates/Feed.h"

#include <QDir>
#include <QFileInfo>

#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tacta {

namespace {

PrepareResult checkPrepared(const QString& stagingTree, const QString& expectedBuild, const QString& runningBuild);

}  // namespace

PrepareResult prepareUpdate(const QString& archive, const QString& stagingTree, const QString& expectedBuild,
                            const QString& runningBuild, const UnpackLimits& limits)
{
    if (const auto refused = safeUnpack(archive, stagingTree, limits))
        return {std::nullopt, *refused};
    return checkPrepared(stagingTree, expectedBuild, runningBuild);
}

PrepareResult prepareUpdate(int archiveFd, const QString& stagingTree, const QString& expectedBuild,
                            const QString& runningBuild, const UnpackLimits& limits)
{
    if (const auto refused = safeUnpack(archiveFd, stagingTree, limits))
        return {std::nullopt, *refused};
    return checkPrepared(stagingTree, expectedBuild, runningBuild);
}

namespace {

// Whether the unpacked tree is a copy of Tacta of the expected, newer build.
PrepareResult checkPrepared(const QString& stagingTree, const QString& expectedBuild, const QString& runningBuild)
{
    // Deletes the staging tree before handing back the reason, so every refusal below must go
    // through here or the folder would stay behind.
    const auto refuse = [&stagingTree](const QString& why) {
        removeTreeNoFollow(stagingTree);
        return PrepareResult{std::nullopt, why};
    };
    const QFileInfo program(stagingTree + QStringLiteral("/bin/tacta"));
    if (!program.isFile() || !program.isExecutable())
        return refuse(QStringLiteral("the archive holds no bin/tacta"));
    const auto version = readCopyVersion(stagingTree);
    if (!version)
        return refuse(QStringLiteral("the archive holds no build-info.json"));
    if (version->build != expectedBuild)
        return refuse(QStringLiteral("the archive is build %1, the feed says %2").arg(version->build, expectedBuild));
    // Equal counts as not newer: with 215 running, an archive of 215 is refused and 216 passes.
    if (compareBuilds(version->build, runningBuild) <= 0)
        return refuse(QStringLiteral("build %1 is not newer than this copy's %2").arg(version->build, runningBuild));
    return {PreparedUpdate{stagingTree, *version}, {}};
}

}  // namespace

std::optional<QString> installPrepared(const PreparedUpdate& update, const QString& bundleRoot,
                                       const std::function<void(InstallStage)>& onStage)
{
    const QFileInfo root(bundleRoot);
    if (const auto shared = sharedCopyProblem(bundleRoot))
        return *shared;
    // The copy on disk may have changed since the update was prepared. A target whose version
    // cannot be read does not stop the install; one at 216 stops an update to 216 or 215.
    if (const auto installed = readCopyVersion(bundleRoot);
        installed && compareBuilds(installed->build, update.version.build) >= 0)
        return QStringLiteral("%1 already holds build %2").arg(bundleRoot, installed->build);
    // The parent folder and the name go in separately: /opt/tacta becomes /opt and tacta. With a
    // trailing slash fileName() would be empty, so bundleRoot must come without one.
    const InstallResult result =
        installCopy(update.tree, root.absolutePath(), root.fileName(), update.version, onStage);
    if (result.error)
        return result.error;
    removeTreeNoFollow(update.tree);
    return std::nullopt;
}

namespace {

// Whether the group is `owner`'s own: named after that user, their login
// group, and without other members.
bool isOwnersGroup(uid_t owner, gid_t group)
{
    // A lookup that fails, finds no entry or needs a larger buffer answers false, which makes the
    // caller treat the group as shared. The entries' strings point into these buffers, so both
    // must outlive their use.
    std::vector<char> buffer(16384);
    passwd user{};
    passwd* foundUser = nullptr;
    if (::getpwuid_r(owner, &user, buffer.data(), buffer.size(), &foundUser) != 0 || !foundUser
        || user.pw_gid != group)
        return false;
    const std::string userName = user.pw_name;
    std::vector<char> groupBuffer(65536);
    struct group entry{};
    struct group* foundGroup = nullptr;
    if (::getgrgid_r(group, &entry, groupBuffer.data(), groupBuffer.size(), &foundGroup) != 0 || !foundGroup)
        return false;
    return userName == entry.gr_name && (!entry.gr_mem || !entry.gr_mem[0]);
}

std::optional<QString> othersMayChange(const QString& path)
{
    // lstat looks at a link itself, not its target; Linux gives links mode 0777, so one standing
    // here is refused as changeable by anyone.
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("%1 cannot be read").arg(path);
    if (st.st_uid != 0 && st.st_uid != ::geteuid())
        return QStringLiteral("%1 belongs to another user").arg(path);
    // Root's /tmp with mode 1777 passes the owner test above and is refused here.
    if (st.st_mode & S_IWOTH)
        return QStringLiteral("anyone may change %1").arg(path);
    // Mode 0755 needs no group lookup; 0775 passes only when the group is the owner's own.
    if ((st.st_mode & S_IWGRP) && !isOwnersGroup(st.st_uid, st.st_gid))
        return QStringLiteral("a group of users may change %1").arg(path);
    return std::nullopt;
}

}  // namespace

std::optional<QString> sharedCopyProblem(const QString& bundleRoot)
{
    const QFileInfo root(bundleRoot);
    if (const auto problem = othersMayChange(root.absolutePath()))
        return problem;
    return othersMayChange(root.absoluteFilePath());
}

void removeInstallLeftovers(const QString& bundleRoot)
{
    if (sharedCopyProblem(bundleRoot))
        return;
    const QFileInfo root(bundleRoot);
    for (const QString& leftover : installLeftovers(root.absolutePath(), root.fileName()))
        removeTreeNoFollow(leftover);
}

}  // namespace tacta
