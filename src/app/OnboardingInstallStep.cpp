#include "app/OnboardingInstallStep.h"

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

InstallStepModel::InstallStepModel(QObject* parent)
    : QObject(parent), m_mover([] { return moveToApplications(MoveEnvironment::current()); })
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
