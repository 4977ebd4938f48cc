/*
 * Copies stored settings into the live state and builds a settings object back from that state.
 * The two functions mirror each other, so a new setting has to be added to both or it is lost in
 * one direction.
 */
#include "app/AppState.h"

namespace tacta {

void AppState::applySettings(const Settings& settings)
{
    // Each through its comparing setter, so only changed values announce.
    // The schema version and the active pack id are not part of the state.
    setIsEnabled(settings.enabled);
    setVolume(settings.volume);
    // Taken as it is, even if no profile has this id; applyProfiles is what replaces an unknown
    // one.
    setActiveProfileId(settings.activeProfileId);
    setKeyUpSounds(settings.keyUpSounds);
    setStereoWidth(settings.stereoWidth);
    setKeepAudioReady(settings.keepAudioReady);
    setShowKeyCountInMenuBar(settings.showKeyCount);
    setLaunchAtLogin(settings.launchAtLogin);
    setMuteInApps(settings.muteInApps);
    setMuteOnCall(settings.muteOnCall);
    setOutputDeviceUID(settings.outputDeviceUID);
    setHasCompletedOnboarding(settings.hasCompletedOnboarding);
    setLastSeenVersion(settings.lastSeenVersion);
}

Settings AppState::settingsSnapshot() const
{
    Settings settings;
    settings.schemaVersion = 1;
    settings.enabled = isEnabled();
    settings.volume = volume();
    settings.activeProfileId = activeProfileId();
    // Derived from the active profile, whose fallback gives a pack even when the active id matches
    // nothing.
    settings.activePackId = activeBasePack();
    settings.keyUpSounds = keyUpSounds();
    settings.stereoWidth = stereoWidth();
    settings.keepAudioReady = keepAudioReady();
    settings.launchAtLogin = launchAtLogin();
    settings.showKeyCount = showKeyCountInMenuBar();
    settings.muteInApps = muteInApps();
    settings.muteOnCall = muteOnCall();
    settings.outputDeviceUID = outputDeviceUID();
    settings.hasCompletedOnboarding = hasCompletedOnboarding();
    settings.lastSeenVersion = lastSeenVersion();
    return settings;
}

}  // namespace tacta
