#pragma once

#include "platform/LoginItem.h"

#include <QString>

#include <optional>

namespace tacta {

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

}  // namespace tacta
