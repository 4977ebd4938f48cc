#include "ui/settings/GeneralPageModel.h"

#include "app/AppState.h"
#include "platform/DesktopApps.h"

#include <QFileInfo>

namespace tacta {

GeneralPageModel::GeneralPageModel(AppState& state, bool perAppMuting, QObject* parent)
    : QObject(parent), m_state(state), m_perAppMuting(perAppMuting)
{
    for (auto signal : {&AppState::launchAtLoginChanged, &AppState::launchAtLoginProblemChanged,
                        &AppState::showKeyCountInMenuBarChanged, &AppState::muteOnCallChanged})
        connect(&m_state, signal, this, &GeneralPageModel::changed);
}

bool GeneralPageModel::sessionKnowsFrontApp()
{
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE") == QStringLiteral("wayland")
                         || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    return !wayland && qEnvironmentVariableIsSet("DISPLAY");
}

bool GeneralPageModel::launchAtLogin() const
{
    return m_state.launchAtLogin();
}

void GeneralPageModel::setLaunchAtLogin(bool on)
{
    m_state.setLaunchAtLogin(on);
}

QString GeneralPageModel::launchAtLoginProblem() const
{
    return m_state.launchAtLoginProblem().value_or(QString());
}

bool GeneralPageModel::showKeyCount() const
{
    return m_state.showKeyCountInMenuBar();
}

void GeneralPageModel::setShowKeyCount(bool on)
{
    m_state.setShowKeyCountInMenuBar(on);
}

bool GeneralPageModel::muteOnCall() const
{
    return m_state.muteOnCall();
}

void GeneralPageModel::setMuteOnCall(bool on)
{
    m_state.setMuteOnCall(on);
}

QString GeneralPageModel::perAppMutingNote() const
{
    if (m_perAppMuting)
        return {};
    return QStringLiteral("Muting in chosen apps needs an X11 session: under Wayland, Tacta can't tell which app "
                          "is in front.");
}

QUrl GeneralPageModel::applicationsFolder() const
{
    // The system's folder holds most applications; the user's own comes first in the search order.
    const QStringList folders = applicationFolders();
    for (auto it = folders.crbegin(); it != folders.crend(); ++it)
        if (it->startsWith(QStringLiteral("/usr/share")) && QFileInfo(*it).isDir())
            return QUrl::fromLocalFile(*it);
    return folders.isEmpty() ? QUrl() : QUrl::fromLocalFile(folders.first());
}

}  // namespace tacta
