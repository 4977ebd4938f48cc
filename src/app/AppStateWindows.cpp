#include "app/AppState.h"

#include "app/WindowFront.h"

namespace tacta {

void AppState::openWindow(const QString& identifier)
{
    if (const auto opener = windowOpener())
        opener->openWindow(identifier);
    // A later turn, so a window the opener has just made is there to raise;
    // without an opener only a window that is already open comes forward.
    QMetaObject::invokeMethod(
        this, [identifier] { bringWindowToFront(identifier); }, Qt::QueuedConnection);
}

void AppState::openSettings(std::optional<SettingsTab> tab)
{
    if (tab)
        setSettingsTab(*tab);
    openWindow(window::kSettings);
}

void AppState::showOnboarding(OnboardingStep step)
{
    setOnboardingStep(step);
    openWindow(window::kOnboarding);
}

void AppState::requestWindow(const WindowAction& action)
{
    if (windowOpener()) {
        action();
        return;
    }
    auto queued = m_pendingWindowActions;
    queued.append(action);
    setPendingWindowActions(std::move(queued));
}

void AppState::runPendingWindowActions()
{
    const QList<WindowAction> queued = pendingWindowActions();
    setPendingWindowActions({});
    for (const WindowAction& action : queued)
        action();
}

}  // namespace tacta
