#include "app/AppState.h"

namespace tacta {

std::optional<QString> AppState::silenceReason() const
{
    // Each input is read only when it is consulted, so an observer re-runs
    // exactly when the answer could change.
    if (muteOnCall() && micInUse())
        return QStringLiteral("Muted during call");
    if (const auto& front = frontAppBundleId(); front && muteInApps().contains(*front, Qt::CaseSensitive))
        return QStringLiteral("Muted in this app");
    return std::nullopt;
}

std::optional<QString> AppState::statusNotice() const
{
    if (auto reason = silenceReason())
        return reason;
    if (isEnabled() && volume() == 0.0)
        return QStringLiteral("Volume is at 0%");
    if (secureInputActive())
        return QStringLiteral("Silent: secure input is on (the screen is locked or this session is inactive)");
    return std::nullopt;
}

}  // namespace tacta
