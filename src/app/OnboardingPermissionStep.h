#pragma once

#include "engine/KeyInput.h"
#include "platform/Scheduler.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

#include <unistd.h>

namespace tacta {

class AppState;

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
// `movingOn`: the grant arrived while the step was shown, and the window moves
// on by itself; a step opened with the grant in place stays.
PermissionTexts permissionTexts(PermissionPhase phase, bool movingOn = true);
// Why the step is there: where keys are read from the devices (Wayland) they
// need the access; an X11 session hears them without it, and the step only
// keeps a grant given before within reach.
QString permissionSubtitle(bool keysNeedAccess);
// What the keyboard access allows and how long it lasts, told wherever it
// can be granted.
QString keyboardAccessScope();

// How the permission step offers taking the grant back: a button that runs the
// installed revoke helper, or, for a copy without it, a command to copy.
enum class TakeBackWay { none, button, command };
TakeBackWay takeBackWay(PermissionPhase phase, bool revokeHelperInstalled);
// Beside the take-back button: that it needs no password, and where the
// button is found again later.
QString takeBackText();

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
    Q_PROPERTY(QString takeBackText READ takeBackText CONSTANT)
    Q_PROPERTY(bool offersRestart READ offersRestart NOTIFY changed)
    Q_PROPERTY(bool keysNeedAccess READ keysNeedAccess WRITE setKeysNeedAccess NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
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
    QString takeBackText() const { return tacta::takeBackText(); }
    QString icon() const { return texts().icon; }
    QString color() const { return texts().color; }
    QString title() const { return texts().title; }
    QString primaryText() const { return texts().primary; }
    QString statusText() const { return texts().status; }
    QString helpText() const { return texts().help; }
    // Whether this session reads keys from the devices; pictures and tests set it.
    bool keysNeedAccess() const { return m_keysNeedAccess; }
    void setKeysNeedAccess(bool need)
    {
        m_keysNeedAccess = need;
        emit changed();
    }
    QString subtitle() const { return permissionSubtitle(m_keysNeedAccess); }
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
    void accessChanged();
    PermissionTexts texts() const { return permissionTexts(phase(), m_grantArrived); }

    QPointer<AppState> m_state;
    Requester m_requester;
    AccessCheck m_check;
    std::function<void()> m_restarter;
    Scheduler* m_scheduler;
    ScheduledTask m_wait;
    bool m_helperInstalled = false;
    bool m_revokeHelperInstalled = false;
    bool m_keysNeedAccess = true;
    bool m_asked = false;
    bool m_slow = false;
    bool m_refused = false;
    bool m_wasGranted = false;
    bool m_grantArrived = false;  // while this page was shown
    int m_attempt = 0;
    QMetaObject::Connection m_connection;
};

}  // namespace tacta
