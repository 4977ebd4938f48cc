#pragma once

#include "app/AudioController.h"
#include "app/ViewContext.h"
#include "app/MoveToApplications.h"
#include "engine/KeyInput.h"
#include "model/PackInfo.h"
#include "platform/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>

#include <unistd.h>

namespace tacta {

class AppState;

// --- install step ---

// "Couldn't move it: <error>. Drag Tacta to ~/Applications in your file
// manager instead.", the error without its own leading or trailing full stops
// and spaces.
QString moveFailureText(const QString& error);

// The copy is in ~/Applications but the new copy could not be started.
QString movedButNotRestartedText();

// The install step's state: fresh each time the step is entered. Main thread.
class InstallStepModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool alreadyThere READ alreadyThere NOTIFY changed)
    Q_PROPERTY(QString restartText READ restartText NOTIFY changed)
public:
    using Mover = std::function<MoveResult()>;
    explicit InstallStepModel(QObject* parent = nullptr);

    void setMover(Mover mover) { m_mover = std::move(mover); }
    QString errorText() const { return m_errorText; }
    bool alreadyThere() const { return m_alreadyThere; }
    // Set when the copy was installed but could not be started from there.
    QString restartText() const { return m_restartText; }

    // "Move to Applications".
    Q_INVOKABLE void move();

Q_SIGNALS:
    void changed();

private:
    Mover m_mover;
    QString m_errorText;
    QString m_restartText;
    bool m_alreadyThere = false;
};

// --- permission step ---

// What the permission step shows.
enum class PermissionPhase {
    granted,     // keys are heard
    noKeyboard,  // nothing to allow: no keyboard was found
    notAsked,    // "Allow Access…" not pressed yet on this page
    waiting,     // asked; waiting for the grant
    slow,        // asked 10 s ago and still nothing
    refused,     // the authentication was dismissed or refused
    manual,      // this copy has no installed helper: the user runs the command
};

// The phase from the access and the page's own state.
PermissionPhase permissionPhase(KeyAccess access, bool helperInstalled, bool asked, bool slow, bool refused);

// What the permission step says in a phase.
struct PermissionTexts {
    QString icon;      // header symbol
    QString color;     // header colour, a Theme colour name
    QString title;
    QString primary;   // the main button, empty for none
    QString status;    // a line beside or under the button, empty for none
    QString help;      // the explanation under it
};
PermissionTexts permissionTexts(PermissionPhase phase);

// How the permission step offers taking the grant back: a button that runs the
// installed revoke helper, or, for a copy without it, a command to copy.
enum class TakeBackWay { none, button, command };
TakeBackWay takeBackWay(PermissionPhase phase, bool revokeHelperInstalled);

// The command that installs the same rule as the helper for user `uid`, to
// copy into a terminal.
QString inputAccessCommand(unsigned uid);
// The command that takes that user's grant back, for a copy without the
// revoke helper.
QString inputAccessRevokeCommand(unsigned uid);

// The permission step's state: fresh each time the step is entered. Main thread.
class PermissionStepModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY changed)
    Q_PROPERTY(QString phase READ phaseRaw NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString color READ color NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString primaryText READ primaryText NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString helpText READ helpText NOTIFY changed)
    Q_PROPERTY(bool helperInstalled READ helperInstalled WRITE setHelperInstalled NOTIFY changed)
    Q_PROPERTY(QString command READ command CONSTANT)
    Q_PROPERTY(QString revokeCommand READ revokeCommand CONSTANT)
    Q_PROPERTY(bool revokeHelperInstalled READ revokeHelperInstalled WRITE setRevokeHelperInstalled NOTIFY changed)
    Q_PROPERTY(QString takeBackWay READ takeBackWayRaw NOTIFY changed)
    Q_PROPERTY(bool offersRestart READ offersRestart NOTIFY changed)
public:
    enum class RequestResult { granted, refused, unavailable };
    using Requester = std::function<void(std::function<void(RequestResult)>)>;
    using AccessCheck = std::function<KeyAccess()>;

    explicit PermissionStepModel(QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);
    // The helper through pkexec; tests hand in fakes.
    void setRequester(Requester requester, bool helperInstalled);
    void setAccessCheck(AccessCheck check) { m_check = std::move(check); }
    void setScheduler(Scheduler& scheduler) { m_scheduler = &scheduler; }
    // Starts this copy anew; tests hand in a recorder.
    void setRestarter(std::function<void()> restarter) { m_restarter = std::move(restarter); }

    bool helperInstalled() const { return m_helperInstalled; }
    void setHelperInstalled(bool installed)
    {
        m_helperInstalled = installed;
        emit changed();
    }
    bool revokeHelperInstalled() const { return m_revokeHelperInstalled; }
    void setRevokeHelperInstalled(bool installed)
    {
        m_revokeHelperInstalled = installed;
        emit changed();
    }
    PermissionPhase phase() const;
    QString phaseRaw() const;
    TakeBackWay takeBackWay() const { return tacta::takeBackWay(phase(), m_revokeHelperInstalled); }
    QString takeBackWayRaw() const;
    QString icon() const { return permissionTexts(phase()).icon; }
    QString color() const { return permissionTexts(phase()).color; }
    QString title() const { return permissionTexts(phase()).title; }
    QString primaryText() const { return permissionTexts(phase()).primary; }
    QString statusText() const { return permissionTexts(phase()).status; }
    QString helpText() const { return permissionTexts(phase()).help; }
    QString command() const { return inputAccessCommand(::getuid()); }
    QString revokeCommand() const { return inputAccessRevokeCommand(::getuid()); }
    int attempt() const { return m_attempt; }
    // While waiting for the grant: a fresh start reads the access anew.
    bool offersRestart() const;

    // "Allow Access…".
    Q_INVOKABLE void ask();
    // "Check again": reads the access now and waits another 10 s.
    Q_INVOKABLE void checkAgain();
    // "Take Back Access…": the application's own way back, only where the
    // page offers it as a button.
    Q_INVOKABLE void takeBack();
    // "Restart Tacta", only where the page offers it.
    Q_INVOKABLE void restart();
    // Pictures of the step: as after a request (and its 10 s, when `slow`),
    // without asking anything.
    Q_INVOKABLE void showAsked(bool slow)
    {
        m_asked = true;
        m_slow = slow;
        emit changed();
    }

Q_SIGNALS:
    void changed();

private:
    void startWait();

    QPointer<AppState> m_state;
    Requester m_requester;
    AccessCheck m_check;
    std::function<void()> m_restarter;
    Scheduler* m_scheduler;
    ScheduledTask m_wait;
    bool m_helperInstalled = false;
    bool m_revokeHelperInstalled = false;
    bool m_asked = false;
    bool m_slow = false;
    bool m_refused = false;
    int m_attempt = 0;
    QMetaObject::Connection m_connection;
};

// --- try-it step ---

// "12 keys heard", "1 key heard".
QString keysHeardText(int count);

// The try-it step's keys: held keys and the count of key downs. Made in QML,
// it reaches the application through `app` (required). Main thread.
class TryItModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(tacta::ViewContext* app READ app WRITE setApp NOTIFY appChanged REQUIRED)
    Q_PROPERTY(QVariantList pressed READ pressed NOTIFY pressedChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countChanged)
    Q_PROPERTY(QObject* watched READ watched WRITE setWatched NOTIFY watchedChanged)
    Q_PROPERTY(tacta::AppState* state READ state WRITE setState NOTIFY switchChanged)
    Q_PROPERTY(QString switchName READ switchName NOTIFY switchChanged)
    Q_PROPERTY(QString accentHex READ accentHex NOTIFY switchChanged)
    Q_PROPERTY(tacta::AudioController* audio READ audio WRITE setAudio NOTIFY audioChanged)
public:
    using PackLookup = std::function<std::optional<PackInfo>(const QString& id)>;
    using Previewer = std::function<void(std::uint16_t code, const Profile& profile)>;
    explicit TryItModel(QObject* parent = nullptr);

    AppState* state() const { return m_state; }
    void setState(AppState* state);
    void setPackLookup(PackLookup lookup) { m_lookup = std::move(lookup); emit switchChanged(); }
    // Where a tap on the drawn keyboard is heard: the audio controller's key
    // preview; tests hand in a recorder.
    AudioController* audio() const { return m_audio; }
    void setAudio(AudioController* audio);
    void setPreviewer(Previewer previewer) { m_previewer = std::move(previewer); }

    ViewContext* app() const { return m_app; }
    // Attaches to the context's state and catalogue, once, while the view is made.
    void setApp(ViewContext* app);
    // A tap on a drawn key: plays that key of the active profile.
    Q_INVOKABLE void preview(int code);
    // The active profile's base switch by name ("No switch" when the catalogue
    // lacks it) and its swatch ("#888888" then).
    QString switchName() const;
    QString accentHex() const;

    // The window whose keys this page sees (all of them, whichever control
    // has focus); nothing is taken from it.
    QObject* watched() const { return m_watched; }
    void setWatched(QObject* window);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QVariantList pressed() const;
    int count() const { return m_count; }
    QString countText() const { return keysHeardText(m_count); }
    bool isPressed(std::uint16_t code) const { return m_pressed.contains(code); }

    // A key of the window, by the program's key code. Modifiers alone are
    // neither drawn nor counted; repeats are drawn but not counted.
    void keyDown(std::uint16_t code, bool autoRepeat);
    void keyUp(std::uint16_t code);
    // The same from a window's key event's native scan code (evdev + 8).
    Q_INVOKABLE void nativeKeyDown(int scanCode, bool autoRepeat);
    Q_INVOKABLE void nativeKeyUp(int scanCode);
    // The window lost focus: its key ups will go elsewhere.
    Q_INVOKABLE void releaseAll();

Q_SIGNALS:
    void appChanged();
    void pressedChanged();
    void countChanged();
    void watchedChanged();
    void switchChanged();
    void audioChanged();

private:
    std::optional<PackInfo> basePack() const;
    ViewContext* m_app = nullptr;  // outlives every view
    QPointer<AppState> m_state;
    QPointer<AudioController> m_audio;
    PackLookup m_lookup;
    Previewer m_previewer;
    QList<QMetaObject::Connection> m_connections;
    QPointer<QObject> m_watched;
    QSet<std::uint16_t> m_pressed;
    int m_count = 0;
};

}  // namespace tacta
