/*
 * Drives one run of the application. The launch either hands over to a running copy and stops, or
 * loads both stores into the shared AppState, arms the write-back, starts the services that were
 * supplied and finally requests windows. Reopening picks a window from that same state, and
 * quitting stores the state once more. m_launched links the two ends: it is set only past the
 * hand-over, and quitting saves nothing without it.
 */
#include "app/AppDelegate.h"

#include "app/AppState.h"
#include "app/LaunchAtLogin.h"
#include "app/WindowOpener.h"
#include "app/WriteBackLoops.h"
#include "model/DataFolder.h"
#include "platform/Log.h"

namespace tacta {

AppDelegate::AppDelegate(AppState& state, LaunchServices services, const QString& dataFolder,
                         Scheduler& scheduler)
    : m_state(state),
      m_services(std::move(services)),
      m_dataFolder(dataFolder),
      m_settingsStore(dataFolder + QStringLiteral("/settings.json"), scheduler),
      m_profileStore(dataFolder + QStringLiteral("/profiles"), scheduler)
{
}

// Defined here because the header only forward-declares LaunchAtLogin, and the unique_ptr needs
// the complete type to delete it.
AppDelegate::~AppDelegate() = default;

void AppDelegate::applicationDidFinishLaunching()
{
    qCInfo(lcApp, "Launched");
    if (m_services.handOverToRunningCopy && m_services.handOverToRunningCopy()) {
        if (m_services.terminate)
            m_services.terminate();
        return;
    }
    m_launched = true;
    // Folders of older versions were made with the umask's mode. A folder the
    // user chose (say the home folder) keeps its own mode and other contents.
    tightenDataFolder(m_dataFolder, !isChosenDataFolder(m_dataFolder));

    // Settings that cannot be read count as a default Settings{}, so the launch goes on. They are
    // applied before the profiles because applyProfiles checks the active profile id against the
    // loaded list.
    const Settings settings = m_settingsStore.read().value_or(Settings{});
    m_settingsStore.setLastSaved(settings);
    m_state.applySettings(settings);
    m_state.applyProfiles(m_profileStore.load(settings.activePackId));

    // Armed only after the stored values are in the state, so the loops start from loaded data and
    // not from the built-in defaults.
    armSettingsWriteBack(m_state, m_settingsStore);
    armProfilesWriteBack(m_state, m_profileStore);

    if (m_services.loginItems) {
        // Before the first-run flow is done the stored wish stands unchanged.
        if (settings.hasCompletedOnboarding)
            readLaunchAtLoginStatus(m_state, *m_services.loginItems);
        m_launchAtLogin = std::make_unique<LaunchAtLogin>(*m_services.loginItems);
        armLaunchAtLogin(m_state, *m_launchAtLogin);
        connect(&m_state, &AppState::launchAtLoginRereadRequested, this, [this] {
            if (m_state.hasCompletedOnboarding())
                readLaunchAtLoginStatus(m_state, *m_services.loginItems);
        });
    }

    if (m_services.loadUserSounds)
        m_state.setUserSounds(m_services.loadUserSounds());
    if (m_services.startStatistics)
        m_services.startStatistics(m_state);
    if (m_services.startMuteWatcher)
        m_services.startMuteWatcher(m_state);
    if (m_services.startAudio)
        m_services.startAudio(m_state);
    if (m_services.registerToggleShortcut) {
        // The callback holds the state's address, so the state must outlive the registered
        // shortcut.
        AppState* state = &m_state;
        m_services.registerToggleShortcut([state] { state->setIsEnabled(!state->isEnabled()); });
    }
    if (m_services.startUpdater) {
        // No scheduled check, and no install, while the welcome is being worked through.
        AppState* state = &m_state;
        m_services.startUpdater([state] { return state->isOnboardingOpen() && !state->hasCompletedOnboarding(); });
    }

    const QString version = m_services.appVersion;
    // Read before setLastSeenVersion overwrites it below. With "0.3.0" stored and "0.3.1" running,
    // the window is requested once; a first run has no stored version and requests none.
    const std::optional<QString> lastSeen = m_state.lastSeenVersion();
    if (lastSeen && *lastSeen != version && m_state.hasCompletedOnboarding()) {
        AppState* state = &m_state;
        m_state.requestWindow([state] { state->openWindow(window::kWhatsNew); });
    }
    m_state.setLastSeenVersion(version);

    // Without a keyAccess service the answer is notAllowed, which leads to the permission step
    // once onboarding is done.
    m_state.setKeyAccess(m_services.keyAccess ? m_services.keyAccess() : KeyAccess::notAllowed);
    std::optional<OnboardingStep> step;
    if (!m_state.hasCompletedOnboarding())
        step = OnboardingStep::Welcome;
    // Without a keyboard there is nothing to allow: the grant cannot help.
    else if (m_state.keyAccess() == KeyAccess::notAllowed)
        step = OnboardingStep::Permission;
    if (step) {
        AppState* state = &m_state;
        // Captured by value, since a queued request can run after this function has returned.
        const OnboardingStep chosen = *step;
        m_state.requestWindow([state, chosen] { state->showOnboarding(chosen); });
    }
}

void AppDelegate::applicationShouldHandleReopen()
{
    if (!m_state.hasCompletedOnboarding())
        m_state.showOnboarding(m_state.onboardingStep());
    else if (m_state.keyAccess() == KeyAccess::notAllowed)
        m_state.showOnboarding(OnboardingStep::Permission);
    else
        m_state.openWindow(window::kSettings);
}

void AppDelegate::applicationWillTerminate()
{
    // A copy that handed over read nothing, so it writes nothing.
    if (!m_launched)
        return;
    // Each store gets the current state before its flush; the other way round, the flush would
    // miss these last values.
    m_settingsStore.save(m_state.settingsSnapshot());
    m_settingsStore.flush();
    m_profileStore.scheduleSave(m_state.profiles());
    m_profileStore.flush();
    if (m_services.flushStatistics)
        m_services.flushStatistics();
}

}  // namespace tacta
