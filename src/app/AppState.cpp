/*
 * Holds the setters, signals and QML conversions of the shared state. Most setters go through
 * assign, which compares, stores and then emits, so a repeated value causes no signal. The variant
 * and raw-text forms end in the typed setters, so QML and C++ writes follow the same path. Key
 * access is kept in two fields that setKeyAccess updates together.
 */
#include "app/AppState.h"

#include "platform/Log.h"

#include <cmath>

namespace tacta {

namespace {

// An empty optional becomes an invalid variant, which QML sees as undefined; a present but empty
// text stays a text.
QVariant variantOf(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

// Both an invalid and a null variant mean "no value", so QML can clear a setting with either
// undefined or null.
std::optional<QString> optionalText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

}  // namespace

AppState::AppState(QObject* parent) : QObject(parent)
{
    // The two status texts have no setters of their own, so these seven signals are chained to
    // statusTextsChanged to refresh their bindings. A new volume thus emits volumeChanged and
    // statusTextsChanged; an equal one emits neither.
    for (auto signal : {&AppState::isEnabledChanged, &AppState::volumeChanged, &AppState::muteInAppsChanged,
                        &AppState::muteOnCallChanged, &AppState::frontAppBundleIdChanged, &AppState::micInUseChanged,
                        &AppState::secureInputActiveChanged}) {
        connect(this, signal, this, &AppState::statusTextsChanged);
    }
}

AppState::~AppState() = default;

template <typename T>
void AppState::assign(T& field, const T& value, void (AppState::*signal)())
{
    // For doubles `==` is false for a NaN, so a NaN always counts as a change.
    if (field == value)
        return;
    // Stored before the signal goes out, so a slot that calls the getter already reads the new
    // value.
    field = value;
    Q_EMIT(this->*signal)();
}

void AppState::setIsEnabled(bool value) { assign(m_isEnabled, value, &AppState::isEnabledChanged); }

void AppState::setVolume(double value)
{
    // A NaN or infinite gain would reach the mixer; keep the last good one.
    if (!std::isfinite(value)) {
        qCWarning(lcApp, "Ignored a volume that is not a number");
        return;
    }
    assign(m_volume, value, &AppState::volumeChanged);
}

void AppState::setActiveProfileId(const QString& value)
{
    assign(m_activeProfileId, value, &AppState::activeProfileIdChanged);
}

void AppState::setKeyUpSounds(bool value) { assign(m_keyUpSounds, value, &AppState::keyUpSoundsChanged); }

void AppState::setStereoWidth(double value)
{
    // A NaN let through here would be stored and announced on every call, because assign never
    // finds it equal.
    if (!std::isfinite(value)) {
        qCWarning(lcApp, "Ignored a stereo width that is not a number");
        return;
    }
    assign(m_stereoWidth, value, &AppState::stereoWidthChanged);
}

void AppState::setKeepAudioReady(bool value) { assign(m_keepAudioReady, value, &AppState::keepAudioReadyChanged); }

void AppState::setShowKeyCountInMenuBar(bool value)
{
    assign(m_showKeyCountInMenuBar, value, &AppState::showKeyCountInMenuBarChanged);
}

void AppState::setLaunchAtLogin(bool value) { assign(m_launchAtLogin, value, &AppState::launchAtLoginChanged); }

void AppState::setMuteInApps(const QStringList& value) { assign(m_muteInApps, value, &AppState::muteInAppsChanged); }

void AppState::setMuteOnCall(bool value) { assign(m_muteOnCall, value, &AppState::muteOnCallChanged); }

void AppState::setOutputDeviceUID(const std::optional<QString>& value)
{
    assign(m_outputDeviceUID, value, &AppState::outputDeviceUIDChanged);
}

void AppState::setHasCompletedOnboarding(bool value)
{
    assign(m_hasCompletedOnboarding, value, &AppState::hasCompletedOnboardingChanged);
}

void AppState::setLastSeenVersion(const std::optional<QString>& value)
{
    assign(m_lastSeenVersion, value, &AppState::lastSeenVersionChanged);
}

// Lists are compared element by element and in order, so the same profiles in another order count
// as a change.
void AppState::setProfiles(const QList<Profile>& value) { assign(m_profiles, value, &AppState::profilesChanged); }

void AppState::setLaunchAtLoginProblem(const std::optional<QString>& value)
{
    assign(m_launchAtLoginProblem, value, &AppState::launchAtLoginProblemChanged);
}

void AppState::setPackProblem(const std::optional<QString>& value)
{
    assign(m_packProblem, value, &AppState::packProblemChanged);
}

void AppState::setUserSoundsVersion(int value)
{
    assign(m_userSoundsVersion, value, &AppState::userSoundsVersionChanged);
}

void AppState::setUserSounds(const QList<UserSound>& value) { assign(m_userSounds, value, &AppState::userSoundsChanged); }

// False only withdraws a grant. When the state is noKeyboard it stays so, and the more exact
// reason is not replaced by notAllowed.
void AppState::setHasAccessibility(bool value)
{
    if (value)
        setKeyAccess(KeyAccess::granted);
    else if (m_keyAccess == KeyAccess::granted)
        setKeyAccess(KeyAccess::notAllowed);
}

// The one place that writes both fields, which keeps hasAccessibility equal to "keyAccess is
// granted". Going from notAllowed to noKeyboard emits keyAccessChanged alone, as the bool stays
// false. On a change of both, keyAccessChanged goes out first, while hasAccessibility still has
// its old value.
void AppState::setKeyAccess(KeyAccess value)
{
    assign(m_keyAccess, value, &AppState::keyAccessChanged);
    assign(m_hasAccessibility, value == KeyAccess::granted, &AppState::hasAccessibilityChanged);
}

// An unknown text is ignored and the present value stays. The texts must match those of
// keyAccessRaw, or a value read from the property could not be written back.
void AppState::setKeyAccessRaw(const QString& raw)
{
    if (raw == QLatin1String("granted"))
        setKeyAccess(KeyAccess::granted);
    else if (raw == QLatin1String("notAllowed"))
        setKeyAccess(KeyAccess::notAllowed);
    else if (raw == QLatin1String("noKeyboard"))
        setKeyAccess(KeyAccess::noKeyboard);
}

QString AppState::keyAccessRaw() const
{
    switch (keyAccess()) {
    case KeyAccess::granted:
        return QStringLiteral("granted");
    case KeyAccess::notAllowed:
        return QStringLiteral("notAllowed");
    case KeyAccess::noKeyboard:
        return QStringLiteral("noKeyboard");
    }
    // Reached only for a value that has no case above.
    return {};
}

// Replaces both actions at once; passing an empty one turns the matching request into a no-op.
void AppState::setKeyboardAccessActions(AccessAction grant, AccessAction takeBack)
{
    m_grantKeyboardAccess = std::move(grant);
    m_takeBackKeyboardAccess = std::move(takeBack);
}

void AppState::requestKeyboardAccess()
{
    // Calling an empty std::function throws, so a request made before the actions are set has to
    // be dropped here.
    if (m_grantKeyboardAccess)
        m_grantKeyboardAccess();
}

void AppState::takeBackKeyboardAccess()
{
    if (m_takeBackKeyboardAccess)
        m_takeBackKeyboardAccess();
}

void AppState::setSecureInputActive(bool value)
{
    assign(m_secureInputActive, value, &AppState::secureInputActiveChanged);
}

void AppState::setFrontAppBundleId(const std::optional<QString>& value)
{
    assign(m_frontAppBundleId, value, &AppState::frontAppBundleIdChanged);
}

void AppState::setMicInUse(bool value) { assign(m_micInUse, value, &AppState::micInUseChanged); }

void AppState::setIsRecordingOwnSound(bool value)
{
    assign(m_isRecordingOwnSound, value, &AppState::isRecordingOwnSoundChanged);
}

void AppState::setOutputDevices(const QList<OutputDevice>& value)
{
    assign(m_outputDevices, value, &AppState::outputDevicesChanged);
}

void AppState::setKeysToday(qint64 value) { assign(m_keysToday, value, &AppState::keysTodayChanged); }

void AppState::setStreak(qint64 value) { assign(m_streak, value, &AppState::streakChanged); }

void AppState::setStats(const StatsData& value) { assign(m_stats, value, &AppState::statsChanged); }

void AppState::setSettingsTab(SettingsTab value) { assign(m_settingsTab, value, &AppState::settingsTabChanged); }

void AppState::setPendingKeySelection(const std::optional<std::uint16_t>& value)
{
    assign(m_pendingKeySelection, value, &AppState::pendingKeySelectionChanged);
}

void AppState::setOnboardingStep(OnboardingStep value)
{
    assign(m_onboardingStep, value, &AppState::onboardingStepChanged);
}

void AppState::setIsOnboardingOpen(bool value)
{
    assign(m_isOnboardingOpen, value, &AppState::isOnboardingOpenChanged);
}

// Bypasses assign, so setting the same opener again still notifies.
void AppState::setWindowOpener(std::shared_ptr<WindowOpener> opener)
{
    m_windowOpener = std::move(opener);
    Q_EMIT windowOpenerChanged();
}

// Actions are std::function objects, which cannot be compared with each other, so assign could not
// be used for this list.
void AppState::setPendingWindowActions(QList<WindowAction> actions)
{
    m_pendingWindowActions = std::move(actions);
    Q_EMIT pendingWindowActionsChanged();
}

QVariant AppState::launchAtLoginProblemVariant() const { return variantOf(launchAtLoginProblem()); }

QVariant AppState::outputDeviceUIDVariant() const { return variantOf(outputDeviceUID()); }

void AppState::setOutputDeviceUIDVariant(const QVariant& value) { setOutputDeviceUID(optionalText(value)); }

QVariant AppState::lastSeenVersionVariant() const { return variantOf(lastSeenVersion()); }

QVariant AppState::packProblemVariant() const { return variantOf(packProblem()); }

QVariant AppState::frontAppBundleIdVariant() const { return variantOf(frontAppBundleId()); }

// A text that names no tab leaves the current one selected.
void AppState::setSettingsTabRaw(const QString& raw)
{
    if (const auto tab = settingsTabFromRawValue(raw))
        setSettingsTab(*tab);
}

QVariant AppState::pendingKeySelectionVariant() const
{
    const auto& code = pendingKeySelection();
    // Code 0 gives a valid variant holding 0, distinct from the invalid one that stands for no
    // selection.
    return code ? QVariant(int(*code)) : QVariant();
}

// An invalid or null variant clears the selection, whereas a value that is no number or lies
// outside 0 to 65535 is ignored and the earlier selection stays.
void AppState::setPendingKeySelectionVariant(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        setPendingKeySelection(std::nullopt);
        return;
    }
    bool ok = false;
    const int code = value.toInt(&ok);
    // The range is checked before the cast because narrowing wraps: 70000 would turn into key code
    // 4464.
    if (ok && code >= 0 && code <= 0xFFFF)
        setPendingKeySelection(std::uint16_t(code));
}

// Like the settings tab, an unknown text changes nothing and emits nothing.
void AppState::setOnboardingStepRaw(const QString& raw)
{
    if (const auto step = onboardingStepFromRawValue(raw))
        setOnboardingStep(*step);
}

// Computed anew on each read; bindings learn of changes through statusTextsChanged, not through a
// signal of its own.
QVariant AppState::silenceReasonVariant() const { return variantOf(silenceReason()); }

QVariant AppState::statusNoticeVariant() const { return variantOf(statusNotice()); }

}  // namespace tacta
