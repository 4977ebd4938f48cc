#include "app/SettingsTab.h"

#include "app/OnboardingStep.h"

namespace tacta {

QString rawValue(SettingsTab tab)
{
    switch (tab) {
    case SettingsTab::Sounds: return QStringLiteral("sounds");
    case SettingsTab::Keyboard: return QStringLiteral("keyboard");
    case SettingsTab::MySounds: return QStringLiteral("mySounds");
    case SettingsTab::Stats: return QStringLiteral("stats");
    case SettingsTab::General: return QStringLiteral("general");
    }
    return {};
}

std::optional<SettingsTab> settingsTabFromRawValue(const QString& raw)
{
    for (SettingsTab tab : kAllSettingsTabs) {
        if (rawValue(tab) == raw)
            return tab;
    }
    return std::nullopt;
}

QString rawValue(OnboardingStep step)
{
    switch (step) {
    case OnboardingStep::Install: return QStringLiteral("install");
    case OnboardingStep::Welcome: return QStringLiteral("welcome");
    case OnboardingStep::Permission: return QStringLiteral("permission");
    case OnboardingStep::TryIt: return QStringLiteral("tryIt");
    case OnboardingStep::MakeItYours: return QStringLiteral("makeItYours");
    case OnboardingStep::Finish: return QStringLiteral("finish");
    }
    return {};
}

std::optional<OnboardingStep> onboardingStepFromRawValue(const QString& raw)
{
    for (OnboardingStep step : kAllOnboardingSteps) {
        if (rawValue(step) == raw)
            return step;
    }
    return std::nullopt;
}

}  // namespace tacta
