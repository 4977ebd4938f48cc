#include "updates/UpdateInstall.h"

#include "updates/Feed.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace tacta {

PrepareResult prepareUpdate(const QString& archive, const QString& stagingTree, const QString& expectedBuild,
                            const QString& runningBuild, const UnpackLimits& limits)
{
    if (const auto refused = safeUnpack(archive, stagingTree, limits))
        return {std::nullopt, *refused};
    const auto refuse = [&stagingTree](const QString& why) {
        QDir(stagingTree).removeRecursively();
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
    if (compareBuilds(version->build, runningBuild) <= 0)
        return refuse(QStringLiteral("build %1 is not newer than this copy's %2").arg(version->build, runningBuild));
    return {PreparedUpdate{stagingTree, *version}, {}};
}

std::optional<QString> installPrepared(const PreparedUpdate& update, const QString& bundleRoot,
                                       const std::function<void(InstallStage)>& onStage)
{
    const QFileInfo root(bundleRoot);
    if (const auto installed = readCopyVersion(bundleRoot);
        installed && compareBuilds(installed->build, update.version.build) >= 0)
        return QStringLiteral("%1 already holds build %2").arg(bundleRoot, installed->build);
    const InstallResult result =
        installCopy(update.tree, root.absolutePath(), root.fileName(), update.version, onStage);
    if (result.error)
        return result.error;
    QDir(update.tree).removeRecursively();
    return std::nullopt;
}

void removeInstallLeftovers(const QString& bundleRoot)
{
    const QFileInfo root(bundleRoot);
    for (const QString& leftover : installLeftovers(root.absolutePath(), root.fileName())) {
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(leftover).toStdString()), ignored);
    }
}

}  // namespace tacta
