/*
 * Turns the build's configuration constants into strings; trimming makes a build number or support
 * address of blanks alone count as empty.
 */
#include "app/AppInfo.h"

#include "tacta/Config.h"

namespace tacta {

QString appVersion() { return QString::fromUtf8(config::kVersion); }

QString appBuild()
{
    const QString build = QString::fromUtf8(config::kBuildNumber).trimmed();
    return build.isEmpty() ? QStringLiteral("?") : build;
}

QString supportEmail() { return QString::fromUtf8(config::kSupportEmail).trimmed(); }

QString webSiteHost() { return QString::fromUtf8(config::kWebSiteHost); }

}  // namespace tacta
