/*
 * Changes the login item only when its current status differs from the wanted one, and turns a
 * failed change into a critical log entry and a text for the user.
 */
#include "app/LaunchAtLogin.h"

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
                              "can be started from where it is, or add it in your desktop's settings "
                              "under Startup Applications.")
            .arg(*error);
    // The service's own error text goes only to the log here.
    return QStringLiteral("Your desktop didn't let Tacta turn this off. Remove it in your desktop's "
                          "settings under Startup Applications.");
}

}  // namespace tacta
