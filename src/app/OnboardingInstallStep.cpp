#include "app/OnboardingInstallStep.h"

#include <QDir>
#include <QFileInfo>

namespace tacta {

QString moveFailureText(const QString& error)
{
    qsizetype begin = 0;
    qsizetype end = error.size();
    const auto trimmed = [](QChar c) { return c == u'.' || c == u' '; };
    while (begin < end && trimmed(error[begin]))
        ++begin;
    while (end > begin && trimmed(error[end - 1]))
        --end;
    return QStringLiteral("Couldn't move it: %1. Drag Tacta to ~/Applications in your file manager instead.")
        .arg(error.mid(begin, end - begin));
}

QString movedButNotRestartedText()
{
    return QStringLiteral("Tacta is now in ~/Applications, but couldn't start from there. Quit Tacta, then open it "
                          "again from your applications.");
}

QString afterMoveText(BundleLocation::Kind from)
{
    if (from == BundleLocation::Kind::onVolume)
        return QStringLiteral("Tacta reopens from ~/Applications and ejects the disk it ran from.");
    return QStringLiteral("Tacta reopens from ~/Applications. The copy you started stays where it is; delete it "
                          "when you like.");
}

namespace {

BundleLocation::Kind runningCopyPlace()
{
    const QString root = bundleRootOf(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath());
    if (root.isEmpty())
        return BundleLocation::Kind::elsewhere;
    return bundleLocation(root, QDir::homePath(), removableMountPoints()).kind;
}

}  // namespace

InstallStepModel::InstallStepModel(QObject* parent)
    : QObject(parent),
      m_mover([] { return moveToApplications(MoveEnvironment::current()); }),
      m_afterMoveText(tacta::afterMoveText(runningCopyPlace()))
{
}

void InstallStepModel::move()
{
    m_errorText.clear();
    m_restartText.clear();
    const MoveResult result = m_mover();
    // Installed with an error: only the relaunch failed, and the copy is in place.
    if (result.error && result.installed)
        m_restartText = movedButNotRestartedText();
    else if (result.error)
        m_errorText = moveFailureText(*result.error);
    else
        m_alreadyThere = !result.installed;
    emit changed();
}

}  // namespace tacta
