#pragma once

#include "ui/settings/MutedApps.h"
#include "ui/settings/OutputPickerModel.h"
#include "ui/settings/ShortcutRecorder.h"

#include "app/ViewContext.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace tacta {

class AppState;
class ToggleShortcut;


// The General page: its switches, the output picker, the muted applications
// and the shortcut recorder, and what this session allows. Owns no data.
// Main thread.
class GeneralPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY changed)
    Q_PROPERTY(QString launchAtLoginProblem READ launchAtLoginProblem NOTIFY changed)
    Q_PROPERTY(bool showKeyCount READ showKeyCount WRITE setShowKeyCount NOTIFY changed)
    Q_PROPERTY(bool muteOnCall READ muteOnCall WRITE setMuteOnCall NOTIFY changed)
    // False under Wayland: no client learns which window has the focus.
    Q_PROPERTY(bool perAppMuting READ perAppMuting WRITE setPerAppMuting NOTIFY perAppMutingChanged)
    Q_PROPERTY(QString perAppMutingNote READ perAppMutingNote NOTIFY perAppMutingChanged)
    Q_PROPERTY(QUrl applicationsFolder READ applicationsFolder CONSTANT)
    Q_PROPERTY(tacta::OutputPickerModel* output READ output NOTIFY appChanged)
    Q_PROPERTY(tacta::MutedAppsModel* mutedApps READ mutedApps NOTIFY appChanged)
    Q_PROPERTY(tacta::RunningAppsModel* runningApps READ runningApps NOTIFY appChanged)
    Q_PROPERTY(tacta::ShortcutRecorderModel* shortcut READ shortcut NOTIFY appChanged)

public:
    // QML: the page's parts are there once `app` (required) is set.
    explicit GeneralPageModel(QObject* parent = nullptr);
    GeneralPageModel(AppState& state, bool perAppMuting, AppDirectory directory = {},
                     ToggleShortcut* shortcut = nullptr, QObject* parent = nullptr);
    ~GeneralPageModel() override;

    // X11 sessions only: Wayland tells no client which window has the focus.
    static bool sessionKnowsFrontApp();

    ViewContext* app() const { return m_app; }
    void setApp(ViewContext* app);

    bool launchAtLogin() const;
    void setLaunchAtLogin(bool on);
    // The page is shown: the switch reads the login item again.
    Q_INVOKABLE void rereadLaunchAtLogin();
    // Empty while there is no problem.
    QString launchAtLoginProblem() const;
    bool showKeyCount() const;
    void setShowKeyCount(bool on);
    bool muteOnCall() const;
    void setMuteOnCall(bool on);
    bool perAppMuting() const { return m_perAppMuting; }
    void setPerAppMuting(bool on);
    QString perAppMutingNote() const;
    // Where "Add App…" starts: the system's application folder.
    QUrl applicationsFolder() const;

    OutputPickerModel* output() const { return m_output.get(); }
    MutedAppsModel* mutedApps() const { return m_muted.get(); }
    RunningAppsModel* runningApps() const { return m_running.get(); }
    ShortcutRecorderModel* shortcut() const { return m_shortcut.get(); }

Q_SIGNALS:
    void appChanged();
    void changed();
    void perAppMutingChanged();

private:
    void attach(AppState& state, AppDirectory directory, ToggleShortcut* shortcut);

    ViewContext* m_app = nullptr;
    AppState* m_state = nullptr;
    bool m_perAppMuting = true;
    std::unique_ptr<OutputPickerModel> m_output;
    std::unique_ptr<MutedAppsModel> m_muted;
    std::unique_ptr<RunningAppsModel> m_running;
    std::unique_ptr<ShortcutRecorderModel> m_shortcut;
};

}  // namespace tacta
