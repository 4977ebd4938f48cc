#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace tacta {

class AppState;

// The General page's switches and what they depend on in this session.
// Owns no data. Main thread.
class GeneralPageModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY changed)
    Q_PROPERTY(QString launchAtLoginProblem READ launchAtLoginProblem NOTIFY changed)
    Q_PROPERTY(bool showKeyCount READ showKeyCount WRITE setShowKeyCount NOTIFY changed)
    Q_PROPERTY(bool muteOnCall READ muteOnCall WRITE setMuteOnCall NOTIFY changed)
    Q_PROPERTY(bool perAppMuting READ perAppMuting CONSTANT)
    Q_PROPERTY(QString perAppMutingNote READ perAppMutingNote CONSTANT)
    Q_PROPERTY(QUrl applicationsFolder READ applicationsFolder CONSTANT)

public:
    // `perAppMuting`: the session can tell which application is in front (X11).
    GeneralPageModel(AppState& state, bool perAppMuting, QObject* parent = nullptr);

    // X11 sessions only: Wayland tells no client which window has the focus.
    static bool sessionKnowsFrontApp();

    bool launchAtLogin() const;
    void setLaunchAtLogin(bool on);
    // Empty while there is no problem.
    QString launchAtLoginProblem() const;
    bool showKeyCount() const;
    void setShowKeyCount(bool on);
    bool muteOnCall() const;
    void setMuteOnCall(bool on);
    bool perAppMuting() const { return m_perAppMuting; }
    QString perAppMutingNote() const;
    // Where "Add App…" starts: the system's application folder.
    QUrl applicationsFolder() const;

Q_SIGNALS:
    void changed();

private:
    AppState& m_state;
    bool m_perAppMuting;
};

}  // namespace tacta
