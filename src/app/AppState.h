#pragma once

#include "app/Observation.h"
#include "app/OnboardingStep.h"
#include "app/SettingsTab.h"
#include "app/WindowOpener.h"
#include "engine/KeyInput.h"
#include "engine/OutputDevice.h"
#include "model/PackInfo.h"
#include "model/Profile.h"
#include "model/Settings.h"
#include "model/SoundRef.h"
#include "stats/StatsData.h"
#include "usersounds/UserSound.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace tacta {

class PackCatalog;

// The application's shared observable state: settings, profiles, user sounds,
// the live conditions that decide whether keys are heard, today's counts and
// the window requests of the views. Main thread only.
//
// Every getter records its read with the running observation loop; every
// setter stores an equal value silently and announces a different one once
// (a NaN differs from everything). windowOpener and pendingWindowActions
// always announce. Optional values and the two page enums are offered to QML
// as variants and raw texts.
class AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setIsEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(double volume READ volume WRITE setVolume NOTIFY volumeChanged)
    Q_PROPERTY(QString activeProfileId READ activeProfileId WRITE setActiveProfileId NOTIFY activeProfileIdChanged)
    Q_PROPERTY(bool keyUpSounds READ keyUpSounds WRITE setKeyUpSounds NOTIFY keyUpSoundsChanged)
    Q_PROPERTY(double stereoWidth READ stereoWidth WRITE setStereoWidth NOTIFY stereoWidthChanged)
    Q_PROPERTY(bool keepAudioReady READ keepAudioReady WRITE setKeepAudioReady NOTIFY keepAudioReadyChanged)
    Q_PROPERTY(bool showKeyCountInMenuBar READ showKeyCountInMenuBar WRITE setShowKeyCountInMenuBar
                   NOTIFY showKeyCountInMenuBarChanged)
    Q_PROPERTY(bool launchAtLogin READ launchAtLogin WRITE setLaunchAtLogin NOTIFY launchAtLoginChanged)
    Q_PROPERTY(QVariant launchAtLoginProblem READ launchAtLoginProblemVariant NOTIFY launchAtLoginProblemChanged)
    Q_PROPERTY(QStringList muteInApps READ muteInApps WRITE setMuteInApps NOTIFY muteInAppsChanged)
    Q_PROPERTY(bool muteOnCall READ muteOnCall WRITE setMuteOnCall NOTIFY muteOnCallChanged)
    Q_PROPERTY(QVariant outputDeviceUID READ outputDeviceUIDVariant WRITE setOutputDeviceUIDVariant
                   NOTIFY outputDeviceUIDChanged)
    Q_PROPERTY(bool hasCompletedOnboarding READ hasCompletedOnboarding WRITE setHasCompletedOnboarding
                   NOTIFY hasCompletedOnboardingChanged)
    Q_PROPERTY(QVariant lastSeenVersion READ lastSeenVersionVariant NOTIFY lastSeenVersionChanged)
    Q_PROPERTY(QList<tacta::Profile> profiles READ profiles NOTIFY profilesChanged)
    Q_PROPERTY(QVariant packProblem READ packProblemVariant NOTIFY packProblemChanged)
    Q_PROPERTY(int userSoundsVersion READ userSoundsVersion NOTIFY userSoundsVersionChanged)
    Q_PROPERTY(QList<tacta::UserSound> userSounds READ userSounds NOTIFY userSoundsChanged)
    Q_PROPERTY(bool hasAccessibility READ hasAccessibility NOTIFY hasAccessibilityChanged)
    Q_PROPERTY(QString keyAccess READ keyAccessRaw WRITE setKeyAccessRaw NOTIFY keyAccessChanged)
    Q_PROPERTY(bool secureInputActive READ secureInputActive NOTIFY secureInputActiveChanged)
    Q_PROPERTY(QVariant frontAppBundleId READ frontAppBundleIdVariant NOTIFY frontAppBundleIdChanged)
    Q_PROPERTY(bool micInUse READ micInUse NOTIFY micInUseChanged)
    Q_PROPERTY(bool isRecordingOwnSound READ isRecordingOwnSound NOTIFY isRecordingOwnSoundChanged)
    Q_PROPERTY(QList<tacta::OutputDevice> outputDevices READ outputDevices NOTIFY outputDevicesChanged)
    Q_PROPERTY(qint64 keysToday READ keysToday NOTIFY keysTodayChanged)
    Q_PROPERTY(qint64 streak READ streak NOTIFY streakChanged)
    Q_PROPERTY(tacta::StatsData stats READ stats NOTIFY statsChanged)
    Q_PROPERTY(QString settingsTab READ settingsTabRaw WRITE setSettingsTabRaw NOTIFY settingsTabChanged)
    Q_PROPERTY(QVariant pendingKeySelection READ pendingKeySelectionVariant WRITE setPendingKeySelectionVariant
                   NOTIFY pendingKeySelectionChanged)
    Q_PROPERTY(QString onboardingStep READ onboardingStepRaw WRITE setOnboardingStepRaw NOTIFY onboardingStepChanged)
    Q_PROPERTY(bool isOnboardingOpen READ isOnboardingOpen WRITE setIsOnboardingOpen NOTIFY isOnboardingOpenChanged)
    Q_PROPERTY(bool hasWindowOpener READ hasWindowOpener NOTIFY windowOpenerChanged)
    Q_PROPERTY(QVariant silenceReason READ silenceReasonVariant NOTIFY statusTextsChanged)
    Q_PROPERTY(QVariant statusNotice READ statusNoticeVariant NOTIFY statusTextsChanged)

public:
    using WindowAction = std::function<void()>;
    using AccessAction = std::function<void()>;
    using ProfileChange = std::function<void(Profile&)>;
    // Finds a pack of the catalogue (switch or fun) by id.
    using PackLookup = std::function<std::optional<PackInfo>(const QString& id)>;

    static inline const QString kDefaultPackId = QStringLiteral("holypanda");

    // The application makes one; tests make their own.
    explicit AppState(QObject* parent = nullptr);
    ~AppState() override;

    // --- settings (written back to "settings.json") ---
    bool isEnabled() const { return tracked(&AppState::isEnabledChanged, m_isEnabled); }
    void setIsEnabled(bool value);
    double volume() const { return tracked(&AppState::volumeChanged, m_volume); }
    // Non-finite values are refused (logged, nothing stored).
    void setVolume(double value);
    const QString& activeProfileId() const { return tracked(&AppState::activeProfileIdChanged, m_activeProfileId); }
    void setActiveProfileId(const QString& value);
    bool keyUpSounds() const { return tracked(&AppState::keyUpSoundsChanged, m_keyUpSounds); }
    void setKeyUpSounds(bool value);
    double stereoWidth() const { return tracked(&AppState::stereoWidthChanged, m_stereoWidth); }
    // Non-finite values are refused (logged, nothing stored).
    void setStereoWidth(double value);
    bool keepAudioReady() const { return tracked(&AppState::keepAudioReadyChanged, m_keepAudioReady); }
    void setKeepAudioReady(bool value);
    bool showKeyCountInMenuBar() const
    {
        return tracked(&AppState::showKeyCountInMenuBarChanged, m_showKeyCountInMenuBar);
    }
    void setShowKeyCountInMenuBar(bool value);
    bool launchAtLogin() const { return tracked(&AppState::launchAtLoginChanged, m_launchAtLogin); }
    void setLaunchAtLogin(bool value);
    const QStringList& muteInApps() const { return tracked(&AppState::muteInAppsChanged, m_muteInApps); }
    void setMuteInApps(const QStringList& value);
    bool muteOnCall() const { return tracked(&AppState::muteOnCallChanged, m_muteOnCall); }
    void setMuteOnCall(bool value);
    const std::optional<QString>& outputDeviceUID() const
    {
        return tracked(&AppState::outputDeviceUIDChanged, m_outputDeviceUID);
    }
    void setOutputDeviceUID(const std::optional<QString>& value);
    bool hasCompletedOnboarding() const
    {
        return tracked(&AppState::hasCompletedOnboardingChanged, m_hasCompletedOnboarding);
    }
    void setHasCompletedOnboarding(bool value);
    const std::optional<QString>& lastSeenVersion() const
    {
        return tracked(&AppState::lastSeenVersionChanged, m_lastSeenVersion);
    }
    void setLastSeenVersion(const std::optional<QString>& value);

    // --- profiles (written back to "profiles/<id>.json") ---
    const QList<Profile>& profiles() const { return tracked(&AppState::profilesChanged, m_profiles); }
    void setProfiles(const QList<Profile>& value);

    // --- live state, rebuilt on every launch ---
    const std::optional<QString>& launchAtLoginProblem() const
    {
        return tracked(&AppState::launchAtLoginProblemChanged, m_launchAtLoginProblem);
    }
    void setLaunchAtLoginProblem(const std::optional<QString>& value);
    // Asks for the login item to be read again (the switch is being shown):
    // an entry removed outside Tacta turns the wish off.
    Q_INVOKABLE void rereadLaunchAtLogin() { Q_EMIT launchAtLoginRereadRequested(); }
    const std::optional<QString>& packProblem() const { return tracked(&AppState::packProblemChanged, m_packProblem); }
    void setPackProblem(const std::optional<QString>& value);
    int userSoundsVersion() const { return tracked(&AppState::userSoundsVersionChanged, m_userSoundsVersion); }
    void setUserSoundsVersion(int value);
    const QList<UserSound>& userSounds() const { return tracked(&AppState::userSoundsChanged, m_userSounds); }
    void setUserSounds(const QList<UserSound>& value);
    bool hasAccessibility() const { return tracked(&AppState::hasAccessibilityChanged, m_hasAccessibility); }
    // True is granted; false is "not allowed" unless no keyboard was found.
    void setHasAccessibility(bool value);
    // Why keys can or cannot be heard; hasAccessibility is "granted".
    KeyAccess keyAccess() const { return tracked(&AppState::keyAccessChanged, m_keyAccess); }
    void setKeyAccess(KeyAccess value);
    bool secureInputActive() const { return tracked(&AppState::secureInputActiveChanged, m_secureInputActive); }
    void setSecureInputActive(bool value);
    const std::optional<QString>& frontAppBundleId() const
    {
        return tracked(&AppState::frontAppBundleIdChanged, m_frontAppBundleId);
    }
    void setFrontAppBundleId(const std::optional<QString>& value);
    bool micInUse() const { return tracked(&AppState::micInUseChanged, m_micInUse); }
    void setMicInUse(bool value);
    bool isRecordingOwnSound() const { return tracked(&AppState::isRecordingOwnSoundChanged, m_isRecordingOwnSound); }
    void setIsRecordingOwnSound(bool value);
    const QList<OutputDevice>& outputDevices() const
    {
        return tracked(&AppState::outputDevicesChanged, m_outputDevices);
    }
    void setOutputDevices(const QList<OutputDevice>& value);
    qint64 keysToday() const { return tracked(&AppState::keysTodayChanged, m_keysToday); }
    void setKeysToday(qint64 value);
    qint64 streak() const { return tracked(&AppState::streakChanged, m_streak); }
    void setStreak(qint64 value);
    const StatsData& stats() const { return tracked(&AppState::statsChanged, m_stats); }
    void setStats(const StatsData& value);
    SettingsTab settingsTab() const { return tracked(&AppState::settingsTabChanged, m_settingsTab); }
    void setSettingsTab(SettingsTab value);
    const std::optional<std::uint16_t>& pendingKeySelection() const
    {
        return tracked(&AppState::pendingKeySelectionChanged, m_pendingKeySelection);
    }
    void setPendingKeySelection(const std::optional<std::uint16_t>& value);
    OnboardingStep onboardingStep() const { return tracked(&AppState::onboardingStepChanged, m_onboardingStep); }
    void setOnboardingStep(OnboardingStep value);
    bool isOnboardingOpen() const { return tracked(&AppState::isOnboardingOpenChanged, m_isOnboardingOpen); }
    void setIsOnboardingOpen(bool value);

    // --- window requests (always announced) ---
    const std::shared_ptr<WindowOpener>& windowOpener() const
    {
        return tracked(&AppState::windowOpenerChanged, m_windowOpener);
    }
    void setWindowOpener(std::shared_ptr<WindowOpener> opener);
    const QList<WindowAction>& pendingWindowActions() const
    {
        return tracked(&AppState::pendingWindowActionsChanged, m_pendingWindowActions);
    }
    void setPendingWindowActions(QList<WindowAction> actions);

    // --- settings document ---
    // Copies the thirteen settings into their properties; only changed ones announce.
    void applySettings(const Settings& settings);
    // The document to store for the current state (reads every field it uses).
    Settings settingsSnapshot() const;

    // --- profiles ---
    // Installs the loaded profiles (the default profile when empty), points
    // activeProfileId at a profile and repairs unknown base packs.
    void applyProfiles(const QList<Profile>& profiles);
    // The profile whose id is activeProfileId, else the first one.
    Profile activeProfile() const;
    // The base pack of the active profile.
    QString activeBasePack() const;
    // The name of the active profile's base switch, or "No switch".
    QString activeSwitchName() const;

    // Edits of one profile: nothing happens when no profile has the id or when
    // the edited copy equals the original.
    void updateProfile(const QString& profileId, const ProfileChange& change);
    void repairBasePack(const QString& profileId);
    void setBasePack(const QString& profileId, const QString& packId);
    // The caller trims the name and checks it with Profile::nameProblem first.
    void renameProfile(const QString& profileId, const QString& name);
    // Takes the overrides off Return, Space and Backspace.
    void resetFunKeys(const QString& profileId);
    void resetAllKeys(const QString& profileId);
    void assignUserSound(const QString& profileId, const QList<std::uint16_t>& codes, const QString& soundId);
    void setKeySound(const QString& profileId, const QList<std::uint16_t>& codes, const SoundRef& ref);

    // Adds a profile named `name` (a copy of `source`'s sounds when given),
    // sorts the list and makes the new profile active.
    Profile addProfile(const QString& name, const std::optional<Profile>& source = std::nullopt);
    // Never removes the last profile; always announces profiles otherwise.
    void deleteProfile(const QString& profileId);
    // Puts a fun pack on the active profile's keys, or takes it off when it is fully on.
    void toggleFunPack(const QString& packId);

    // Where the profiles' packs are looked up (applyProfiles, toggleFunPack,
    // switch names); without one no pack is found. Tests swap it.
    void setPackLookup(PackLookup lookup);
    // Looks packs up in `catalog`, which must outlive the state.
    void lookUpPacksIn(PackCatalog& catalog);

    // --- user sounds ---
    std::optional<QString> userSoundName(const QString& soundId) const;
    // Key overrides over all profiles whose press plays the user sound.
    int userSoundUseCount(const QString& soundId) const;

    // --- status texts ---
    // Why keys are silent although sound is on: a call or a muted application.
    std::optional<QString> silenceReason() const;
    // The one-line notice under the sound switch.
    std::optional<QString> statusNotice() const;

    // --- windows ---
    // Opens (or brings forward) the window; without an opener only an open
    // window comes forward.
    Q_INVOKABLE void openWindow(const QString& identifier);
    void openSettings(std::optional<SettingsTab> tab = std::nullopt);
    void showOnboarding(OnboardingStep step);
    // Opens the window now when an opener exists, else queues the request.
    void requestWindow(const WindowAction& action);
    // Empties the queue (always announced) and runs the requests in order.
    void runPendingWindowActions();
    bool hasWindowOpener() const { return bool(windowOpener()); }

    // --- keyboard access (Wayland: the fixed udev rule) ---
    // Main thread. What grants the session's programs read access to the
    // keyboards and what takes it back; the permission tick sees the outcome.
    void setKeyboardAccessActions(AccessAction grant, AccessAction takeBack);
    Q_INVOKABLE void requestKeyboardAccess();
    Q_INVOKABLE void takeBackKeyboardAccess();

    // QML forms.
    QVariant launchAtLoginProblemVariant() const;
    QVariant outputDeviceUIDVariant() const;
    void setOutputDeviceUIDVariant(const QVariant& value);
    QVariant lastSeenVersionVariant() const;
    QVariant packProblemVariant() const;
    QVariant frontAppBundleIdVariant() const;
    QString settingsTabRaw() const { return rawValue(settingsTab()); }
    void setSettingsTabRaw(const QString& raw);
    QVariant pendingKeySelectionVariant() const;
    void setPendingKeySelectionVariant(const QVariant& value);
    QString onboardingStepRaw() const { return rawValue(onboardingStep()); }
    // "granted", "notAllowed" or "noKeyboard".
    QString keyAccessRaw() const;
    void setKeyAccessRaw(const QString& raw);
    void setOnboardingStepRaw(const QString& raw);
    QVariant silenceReasonVariant() const;
    QVariant statusNoticeVariant() const;

Q_SIGNALS:
    void isEnabledChanged();
    void volumeChanged();
    void activeProfileIdChanged();
    void keyUpSoundsChanged();
    void stereoWidthChanged();
    void keepAudioReadyChanged();
    void showKeyCountInMenuBarChanged();
    void launchAtLoginChanged();
    void launchAtLoginProblemChanged();
    void launchAtLoginRereadRequested();
    void muteInAppsChanged();
    void muteOnCallChanged();
    void outputDeviceUIDChanged();
    void hasCompletedOnboardingChanged();
    void lastSeenVersionChanged();
    void profilesChanged();
    void packProblemChanged();
    void userSoundsVersionChanged();
    void userSoundsChanged();
    void hasAccessibilityChanged();
    void keyAccessChanged();
    void secureInputActiveChanged();
    void frontAppBundleIdChanged();
    void micInUseChanged();
    void isRecordingOwnSoundChanged();
    void outputDevicesChanged();
    void keysTodayChanged();
    void streakChanged();
    void statsChanged();
    void settingsTabChanged();
    void pendingKeySelectionChanged();
    void onboardingStepChanged();
    void isOnboardingOpenChanged();
    void windowOpenerChanged();
    void pendingWindowActionsChanged();
    // Any input of silenceReason or statusNotice changed (for QML bindings).
    void statusTextsChanged();

private:
    template <typename T>
    const T& tracked(void (AppState::*signal)(), const T& field) const
    {
        observation::read(this, signal);
        return field;
    }
    // Stores `value` and announces it through `signal` unless it equals `field`.
    template <typename T>
    void assign(T& field, const T& value, void (AppState::*signal)());
    // Replaces the profile at `index` as one announced change.
    void replaceProfile(qsizetype index, const Profile& profile);
    std::optional<PackInfo> lookUpPack(const QString& id) const;

    bool m_isEnabled = true;
    double m_volume = 0.7;
    QString m_activeProfileId = QStringLiteral("default");
    bool m_keyUpSounds = true;
    double m_stereoWidth = 0.7;
    bool m_keepAudioReady = false;
    bool m_showKeyCountInMenuBar = true;
    bool m_launchAtLogin = false;
    std::optional<QString> m_launchAtLoginProblem;
    QStringList m_muteInApps;
    bool m_muteOnCall = false;
    std::optional<QString> m_outputDeviceUID;
    bool m_hasCompletedOnboarding = false;
    std::optional<QString> m_lastSeenVersion;
    QList<Profile> m_profiles{Profile::makeDefault(kDefaultPackId)};
    std::optional<QString> m_packProblem;
    int m_userSoundsVersion = 0;
    QList<UserSound> m_userSounds;
    bool m_hasAccessibility = true;
    AccessAction m_grantKeyboardAccess;
    AccessAction m_takeBackKeyboardAccess;
    KeyAccess m_keyAccess = KeyAccess::granted;
    bool m_secureInputActive = false;
    std::optional<QString> m_frontAppBundleId;
    bool m_micInUse = false;
    bool m_isRecordingOwnSound = false;
    QList<OutputDevice> m_outputDevices;
    qint64 m_keysToday = 0;
    qint64 m_streak = 0;
    StatsData m_stats;
    SettingsTab m_settingsTab = SettingsTab::Sounds;
    std::optional<std::uint16_t> m_pendingKeySelection;
    OnboardingStep m_onboardingStep = OnboardingStep::Welcome;
    bool m_isOnboardingOpen = false;
    std::shared_ptr<WindowOpener> m_windowOpener;
    QList<WindowAction> m_pendingWindowActions;

    PackLookup m_packLookup;
};

}  // namespace tacta
