#pragma once

#include "platform/LoginItem.h"

#include <QString>

#include <optional>

namespace tacta {

class AppState;
class ObservationLoop;

// Brings the login item in line with the user's wish. Main thread.
class LaunchAtLogin {
public:
    explicit LaunchAtLogin(LoginItemService& service) : m_service(service) {}

    // None when the item is already in that state or was brought into it;
    // else the message for the user.
    std::optional<QString> set(bool on);

    LoginItemService& service() { return m_service; }

private:
    LoginItemService& m_service;
};

// Main thread. At launch, for a user who has finished the first-run flow: the
// login item's real status becomes the wish.
void readLaunchAtLoginStatus(AppState& state, LoginItemService& service);

// Main thread. Runs now and after every change of the wish; a refusal is shown
// in launchAtLoginProblem and the switch falls back to what the system did.
ObservationLoop* armLaunchAtLogin(AppState& state, LaunchAtLogin& launchAtLogin);

}  // namespace tacta
