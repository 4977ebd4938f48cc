/*
 * Keeps the desktop's login item and the launch-at-login switch in step. At launch the system's
 * status is copied into the state; afterwards an observation loop carries each new wish to the
 * service through LaunchAtLogin::set. When the service refuses, the loop stores the message and
 * sets the switch back to the real status.
 */
#include "app/LaunchAtLogin.h"

#include "app/AppState.h"
#include "app/Observation.h"
#include "platform/Log.h"

namespace tacta {

std::optional<QString> LaunchAtLogin::set(bool on)
{
    if (countsAsOn(m_service.status()) == on)
        return std::nullopt;
    const std::optional<QString> error = on ? m_service.registerItem() : m_service.unregisterItem();
    if (!error)
        return std::nullopt;
    qCCritical(lcApp, "Launch at login failed: %s", qUtf8Printable(*error));
    if (on)
        return QStringLiteral("Your desktop didn't allow Tacta to start at login (%1). Make sure Tacta "
                              "is in ~/Applications, or add it in your desktop's settings under "
                              "Startup Applications.")
            .arg(*error);
    return QStringLiteral("Your desktop didn't let Tacta turn this off. Remove it in your desktop's "
                          "settings under Startup Applications.");
}

void readLaunchAtLoginStatus(AppState& state, LoginItemService& service)
{
    state.setLaunchAtLogin(countsAsOn(service.status()));
}

ObservationLoop* armLaunchAtLogin(AppState& state, LaunchAtLogin& launchAtLogin)
{
    return keepObserving(&state, [&state, &launchAtLogin] {
        const bool wish = state.launchAtLogin();
        LoginItemService& service = launchAtLogin.service();
        // This return must leave the stored problem alone. If turning on is refused, the switch
        // falls back to off, the loop runs again, finds both sides off and stops here with the
        // message still showing.
        if (countsAsOn(service.status()) == wish)
            return;
        const std::optional<QString> problem = launchAtLogin.set(wish);
        if (!problem) {
            state.setLaunchAtLoginProblem(std::nullopt);
            return;
        }
        // On a later turn: the second write re-runs the loop, which then finds
        // the wish and the system in line.
        QMetaObject::invokeMethod(
            &state,
            [&state, &service, problem] {
                state.setLaunchAtLoginProblem(problem);
                // Asks the service again instead of assuming the opposite of the wish, since the
                // status may have changed meanwhile.
                state.setLaunchAtLogin(countsAsOn(service.status()));
            },
            Qt::QueuedConnection);
    });
}

}  // namespace tacta
