/*
 * Captures the root window by running an external tool against the given display and decoding the
 * PNG it writes to standard output.
 */
#include "Screenshot.h"

#include "support/XvfbServer.h"

#include <QProcess>

namespace tacta::test {

QImage screenshot(const XvfbServer& x)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("png:-")});
    // A tool that is absent, crashes, exits non-zero or takes over 30 seconds gives a null image.
    if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    return QImage::fromData(tool.readAllStandardOutput(), "PNG");
}

}  // namespace tacta::test
