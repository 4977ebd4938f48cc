#include "app/OnboardingPermissionStep.h"

#include "app/AppState.h"
#include "app/SingleInstance.h"
#include "adapters/input/InputAccessHelper.h"
#include "adapters/input/KeyBackendChoice.h"


#include <chrono>

namespace tacta {

using namespace std::chrono_literals;

PermissionPhase permissionPhase(KeyAccess access, bool helperInstalled, bool asked, bool slow, bool refused)
{
    if (access == KeyAccess::granted)
        return PermissionPhase::granted;
    if (access == KeyAccess::noKeyboard)
        return PermissionPhase::noKeyboard;
    if (!helperInstalled)
        return PermissionPhase::manual;
    if (refused)
        return PermissionPhase::refused;
    if (!asked)
        return PermissionPhase::notAsked;
    return slow ? PermissionPhase::slow : PermissionPhase::waiting;
}

QString permissionSubtitle(bool keysNeedAccess)
{
    if (keysNeedAccess)
        return QStringLiteral("On Wayland, apps only notice key presses when they may read the keyboard. Tacta uses it "
                              "to know a key went down, and never records what you type.");
    return QStringLiteral("In this X11 session Tacta notices key presses without any access; the access here serves "
                          "Wayland sessions. Tacta only learns that a key went down, and never records what you type.");
}

QString keyboardAccessScope()
{
    // What the kernel allows any open descriptor of an event node, and how
    // long the rule stays: nothing ties it to this session.
    return QStringLiteral("The access lets every program you run read all keyboards, mice and touchpads of this "
                          "computer: every key anyone types, in any app. Those programs may also hold a device for "
                          "themselves or change its key map or key repeat, but not type. It stays, also while you are "
                          "logged out or someone else uses this computer, until you take it back on this step "
                          "(More › Welcome Tour… in Tacta's menu).");
}

PermissionTexts permissionTexts(PermissionPhase phase, bool movingOn)
{
    const QString ask = QStringLiteral("Let Tacta hear your keys");
    switch (phase) {
    case PermissionPhase::granted:
        return {QStringLiteral("checkmark.shield.fill"), QStringLiteral("green"), QStringLiteral("All set"), {},
                movingOn ? QStringLiteral("Keyboard access granted. Moving on…")
                         : QStringLiteral("Keyboard access granted."),
                {}};
    case PermissionPhase::noKeyboard:
        return {QStringLiteral("keyboard"), QStringLiteral("orange"), QStringLiteral("No keyboard found"), {}, {},
                QStringLiteral("Tacta found no keyboard to listen to. Plug one in or switch it on, then check again. "
                               "There is nothing to allow until a keyboard is there.")};
    case PermissionPhase::notAsked:
        return {QStringLiteral("hand.raised.fill"), QStringLiteral("blue"), ask, QStringLiteral("Allow Access…"), {},
                QStringLiteral("Next, your desktop asks for an administrator's password once. ") + keyboardAccessScope()
                    + QStringLiteral(" Tacta itself lets go of the devices while someone else is at this computer.")};
    case PermissionPhase::waiting:
        return {QStringLiteral("hand.raised.fill"), QStringLiteral("blue"), ask, {},
                QStringLiteral("Waiting for you to allow access…"),
                QStringLiteral("Enter your password in the box your desktop shows. This screen continues by itself.")};
    case PermissionPhase::slow:
        return {QStringLiteral("hand.raised.fill"), QStringLiteral("blue"), ask, {},
                QStringLiteral("Allowed it, but still waiting?"),
                QStringLiteral("Some keyboards only show up once they are used again. Press a key, then Check again; "
                               "if that does not help, restart Tacta, or run the command below. ")
                    + keyboardAccessScope()};
    case PermissionPhase::refused:
        return {QStringLiteral("hand.raised.fill"), QStringLiteral("blue"), ask, QStringLiteral("Allow Access…"),
                QStringLiteral("Nothing was changed."),
                QStringLiteral("The password box was closed or refused, or no authentication agent is running. Try "
                               "again, or run the command below in a terminal. ")
                    + keyboardAccessScope()};
    case PermissionPhase::manual:
        return {QStringLiteral("hand.raised.fill"), QStringLiteral("blue"), ask, {}, {},
                QStringLiteral("This copy of Tacta can't ask for access itself. Run this command in a terminal, then "
                               "check again. ")
                    + keyboardAccessScope()};
    }
    return {};
}

TakeBackWay takeBackWay(PermissionPhase phase, bool revokeHelperInstalled)
{
    if (phase == PermissionPhase::noKeyboard)
        return TakeBackWay::none;
    if (!revokeHelperInstalled || phase == PermissionPhase::manual)
        return TakeBackWay::command;
    // The button only where a grant may be in place; before asking there is
    // nothing to take back.
    const bool mayBeGranted = phase == PermissionPhase::granted || phase == PermissionPhase::waiting ||
                              phase == PermissionPhase::slow;
    return mayBeGranted ? TakeBackWay::button : TakeBackWay::none;
}

QString takeBackText()
{
    return QStringLiteral("Changed your mind? Take the access back at any time, no password needed: here, or later "
                          "through More › Welcome Tour… in Tacta's menu.");
}

QString inputAccessCommand(unsigned uid)
{
    // The same rules the installed helper writes for this user, then udev
    // applies them now.
    QString line = QStringLiteral(
        "\"ACTION!=\\\"remove\\\", SUBSYSTEM==\\\"input\\\", KERNEL==\\\"event*\\\", ENV{%1}==\\\"1\\\", "
        "RUN+=\\\"/usr/bin/setfacl -m u:%2:r \\$devnode\\\"\" ");
    return QStringLiteral("sudo sh -c 'test -x /usr/bin/setfacl && printf \"%s\\n\" ")
           + line.arg(QStringLiteral("ID_INPUT_KEYBOARD")).arg(uid)
           + line.arg(QStringLiteral("ID_INPUT_MOUSE")).arg(uid)
           + line.arg(QStringLiteral("ID_INPUT_TOUCHPAD")).arg(uid)
           + QStringLiteral("> /etc/udev/rules.d/70-tacta-input-%1.rules && "
                            "rm -f /etc/udev/rules.d/70-tacta-input.rules && udevadm control --reload-rules && "
                            "udevadm trigger --subsystem-match=input --action=change'")
                 .arg(uid);
}

QString inputAccessRevokeCommand(unsigned uid)
{
    // What the revoke helper does, and only that: this user's rule goes, and
    // this user's entry on the nodes the rule matched (whole properties, as
    // udev compares them, never through a link). The earlier version's shared
    // rule and other users' devices are not the asker's, so no change event.
    return QStringLiteral(
               "sudo sh -c 'rm -f /etc/udev/rules.d/70-tacta-input-%1.rules; "
               "udevadm control --reload-rules; for n in /dev/input/event*; do "
               "[ -e \"$n\" ] && [ ! -L \"$n\" ] && "
               "udevadm info --query=property --name=\"$n\" 2>/dev/null | "
               "grep -qxE \"ID_INPUT_(KEYBOARD|MOUSE|TOUCHPAD)=1\" && setfacl -P -x u:%1 \"$n\" 2>/dev/null; "
               "done; true'")
        .arg(uid);
}

PermissionStepModel::PermissionStepModel(QObject* parent)
    : QObject(parent),
      m_requester([](std::function<void(RequestResult)> done) {
          InputAccessHelper::request([done](InputAccessHelper::Result result) {
              switch (result) {
              case InputAccessHelper::Result::granted: done(RequestResult::granted); return;
              case InputAccessHelper::Result::refused: done(RequestResult::refused); return;
              case InputAccessHelper::Result::unavailable: done(RequestResult::unavailable); return;
              }
          });
      }),
      m_check([check = std::shared_ptr<KeyAccessCheck>()]() mutable {
          // Made on first use: the step may never ask.
          if (!check)
              check = makeKeyAccessCheck(chooseKeyBackend(openedDisplay()));
          return check->access();
      }),
      m_restarter([] { SingleInstance::relaunch(); }),
      m_scheduler(&mainScheduler()),
      m_helperInstalled(InputAccessHelper::isInstalled()),
      m_revokeHelperInstalled(InputAccessHelper::isInstalled(InputAccessHelper::revokeHelperPath())),
      m_keysNeedAccess(chooseKeyBackend(openedDisplay()) == KeyBackendKind::evdev)
{
}

void PermissionStepModel::setState(AppState* state)
{
    if (m_state == state)
        return;
    disconnect(m_connection);
    m_state = state;
    m_wasGranted = m_state && m_state->keyAccess() == KeyAccess::granted;
    m_grantArrived = false;
    if (m_state)
        m_connection = connect(m_state, &AppState::keyAccessChanged, this, &PermissionStepModel::accessChanged);
    emit changed();
}

void PermissionStepModel::setRequester(Requester requester, bool helperInstalled)
{
    m_requester = std::move(requester);
    m_helperInstalled = helperInstalled;
    emit changed();
}

PermissionPhase PermissionStepModel::phase() const
{
    const KeyAccess access = m_state ? m_state->keyAccess() : KeyAccess::notAllowed;
    return permissionPhase(access, m_helperInstalled, m_asked, m_slow, m_refused);
}

QString PermissionStepModel::phaseRaw() const
{
    static const char* const names[] = {"granted", "noKeyboard", "notAsked", "waiting", "slow", "refused", "manual"};
    return QLatin1String(names[int(phase())]);
}

void PermissionStepModel::accessChanged()
{
    // Told before hasAccessibility follows: read the access itself.
    const bool granted = m_state && m_state->keyAccess() == KeyAccess::granted;
    if (granted && !m_wasGranted)
        m_grantArrived = true;
    m_wasGranted = granted;
    emit changed();
}

QString PermissionStepModel::takeBackWayRaw() const
{
    static const char* const names[] = {"none", "button", "command"};
    return QLatin1String(names[int(takeBackWay())]);
}

void PermissionStepModel::takeBack()
{
    if (m_state && takeBackWay() == TakeBackWay::button)
        m_state->takeBackKeyboardAccess();
}

bool PermissionStepModel::offersRestart() const
{
    const PermissionPhase now = phase();
    return now == PermissionPhase::waiting || now == PermissionPhase::slow;
}

void PermissionStepModel::restart()
{
    if (offersRestart() && m_restarter)
        m_restarter();
}

void PermissionStepModel::ask()
{
    const PermissionPhase now = phase();
    if (now != PermissionPhase::notAsked && now != PermissionPhase::refused)
        return;
    m_asked = true;
    m_refused = false;
    m_slow = false;
    ++m_attempt;
    startWait();
    QPointer<PermissionStepModel> self = this;
    m_requester([self](RequestResult result) {
        if (!self)
            return;
        if (result == RequestResult::refused)
            self->m_refused = true;
        else if (result == RequestResult::unavailable)
            self->m_helperInstalled = self->m_revokeHelperInstalled = false;
        self->checkAgain();
    });
    emit changed();
}

void PermissionStepModel::checkAgain()
{
    if (m_state && m_check)
        m_state->setKeyAccess(m_check());
    if (m_slow) {
        m_slow = false;
        ++m_attempt;
        startWait();
    }
    emit changed();
}

void PermissionStepModel::startWait()
{
    m_wait.cancel();
    m_wait = m_scheduler->schedule(10s, this, [this] {
        if (m_state && !m_state->hasAccessibility()) {
            m_slow = true;
            emit changed();
        }
    });
}

}  // namespace tacta
