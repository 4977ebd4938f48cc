/*
 * Gives the General settings page its switches and its four child models. The switches pass
 * straight through to the app state, which announces changes back through one shared signal; until
 * a state is attached they read as off or empty and ignore writes. attach() does the wiring for
 * both the QML path, through setApp(), and the direct constructor, and it can run again for
 * another context, replacing the child models.
 */
#include "ui/settings/GeneralPageModel.h"

#include "app/AppState.h"
#include "app/ViewContext.h"
#include "platform/DesktopApps.h"
#include "platform/OpenedDisplay.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace tacta {

// Per-app muting starts from what the display session can do, since QML passes no value here.
GeneralPageModel::GeneralPageModel(QObject* parent) : QObject(parent), m_perAppMuting(sessionKnowsFrontApp()) {}

GeneralPageModel::GeneralPageModel(AppState& state, bool perAppMuting, AppDirectory directory,
                                   ToggleShortcut* shortcut, QObject* parent)
    : QObject(parent), m_perAppMuting(perAppMuting)
{
    attach(state, std::move(directory), shortcut);
}

GeneralPageModel::~GeneralPageModel() = default;

bool GeneralPageModel::sessionKnowsFrontApp()
{
    return openedDisplay().isX11();
}

void GeneralPageModel::setApp(ViewContext* app)
{
    // A context without a state is turned away before m_app is stored, so setting the same context
    // again once it has a state still works.
    if (app == m_app || !app || !app->state)
        return;
    m_app = app;
    // The child models must be in place before the signals go out, because bindings read them
    // again at once.
    attach(*app->state, systemAppDirectory(), app->toggleShortcut);
    Q_EMIT appChanged();
    Q_EMIT changed();
}

void GeneralPageModel::attach(AppState& state, AppDirectory directory, ToggleShortcut* shortcut)
{
    // Cuts the links to the former state, whose changes would otherwise still be announced as this
    // page's.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = &state;
    // One signal serves these four properties, so a change to one makes bindings to the others
    // read again too.
    for (auto signal : {&AppState::launchAtLoginChanged, &AppState::launchAtLoginProblemChanged,
                        &AppState::showKeyCountInMenuBarChanged, &AppState::muteOnCallChanged})
        connect(m_state, signal, this, &GeneralPageModel::changed);
    // The old models may still be bound in a view until it rebinds: let go later.
    auto retire = [](auto& pointer) {
        if (pointer)
            pointer.release()->deleteLater();
    };
    // The running-apps model holds a reference to the muted-apps model, so it is queued for
    // deletion first. release() leaves the pointers empty, so assigning the new models below does
    // not delete the old ones at once.
    retire(m_running);
    retire(m_muted);
    retire(m_output);
    retire(m_shortcut);
    m_output = std::make_unique<OutputPickerModel>(state);
    // Must come before the running-apps model, which takes a reference to it. Both keep their own
    // copy of the directory.
    m_muted = std::make_unique<MutedAppsModel>(state, directory);
    m_running = std::make_unique<RunningAppsModel>(*m_muted, directory);
    m_shortcut = std::make_unique<ShortcutRecorderModel>(
        shortcut, settings::shortcutSettingsCommand(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), [](const QString& p) {
            // Tells the command chooser whether a program can be found on the search path.
            return !QStandardPaths::findExecutable(p).isEmpty();
        }));
}

bool GeneralPageModel::launchAtLogin() const
{
    return m_state && m_state->launchAtLogin();
}

void GeneralPageModel::setLaunchAtLogin(bool on)
{
    if (m_state)
        m_state->setLaunchAtLogin(on);
}

void GeneralPageModel::rereadLaunchAtLogin()
{
    if (m_state)
        m_state->rereadLaunchAtLogin();
}

QString GeneralPageModel::launchAtLoginProblem() const
{
    // No problem and no state both read as an empty string.
    return m_state ? m_state->launchAtLoginProblem().value_or(QString()) : QString();
}

bool GeneralPageModel::showKeyCount() const
{
    return m_state && m_state->showKeyCountInMenuBar();
}

void GeneralPageModel::setShowKeyCount(bool on)
{
    if (m_state)
        m_state->setShowKeyCountInMenuBar(on);
}

bool GeneralPageModel::muteOnCall() const
{
    return m_state && m_state->muteOnCall();
}

void GeneralPageModel::setMuteOnCall(bool on)
{
    if (m_state)
        m_state->setMuteOnCall(on);
}

void GeneralPageModel::setPerAppMuting(bool on)
{
    if (on == m_perAppMuting)
        return;
    m_perAppMuting = on;
    Q_EMIT perAppMutingChanged();
}

QString GeneralPageModel::perAppMutingNote() const
{
    // An empty note means there is nothing to explain, because per-app muting is available.
    if (m_perAppMuting)
        return {};
    return QStringLiteral("Muting in chosen apps needs an X11 session: under Wayland, Tacta can't tell which app "
                          "is in front.");
}

QUrl GeneralPageModel::applicationsFolder() const
{
    // The system's folder holds most applications.
    const QStringList folders = applicationFolders();
    // Searches from the end of the list for an existing folder under /usr/share.
    // /usr/local/share/applications does not match the prefix. If none is found, the first listed
    // folder is used without checking that it exists, and an empty list gives an empty URL.
    for (auto it = folders.crbegin(); it != folders.crend(); ++it)
        if (it->startsWith(QStringLiteral("/usr/share")) && QFileInfo(*it).isDir())
            return QUrl::fromLocalFile(*it);
    return folders.isEmpty() ? QUrl() : QUrl::fromLocalFile(folders.first());
}

}  // namespace tacta
