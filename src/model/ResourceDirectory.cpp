/*
 * Finds the resource folder from an override or from the executable's place, and keeps the first
 * answer, even none, for the rest of the process.
 */
#include "model/ResourceDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace tacta {

std::optional<QString> resolveResourceDirectory(const std::optional<QString>& override, const QString& executableDir)
{
    // A relative override is taken from the executable's folder, not the working directory. It is
    // not checked for existence; an empty one counts as unset.
    if (override && !override->isEmpty())
        return QDir::cleanPath(QDir(executableDir).absoluteFilePath(*override));
    // For "/usr/bin" this gives "/usr/share/tacta".
    const QString installed = QDir::cleanPath(executableDir + QStringLiteral("/../share/tacta"));
    if (QFileInfo(installed).isDir())
        return installed;
    return std::nullopt;
}

std::optional<QString> resourceDirectory()
{
    static const std::optional<QString> directory = [] {
        std::optional<QString> override;
        if (qEnvironmentVariableIsSet("TACTA_RESOURCE_DIR"))
            override = qEnvironmentVariable("TACTA_RESOURCE_DIR");
        // applicationDirPath() needs an application object; a first call made before there is one
        // settles on the working directory.
        const QString executableDir
            = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
        return resolveResourceDirectory(override, executableDir);
    }();
    return directory;
}

}  // namespace tacta
