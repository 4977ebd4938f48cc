#pragma once

#include <QString>

#include <array>
#include <optional>

namespace tacta {

// The steps of the first-run window; a step comes later when it stands later here.
enum class OnboardingStep { Install, Welcome, Permission, TryIt, MakeItYours, Finish };

inline constexpr std::array kAllOnboardingSteps{OnboardingStep::Install,    OnboardingStep::Welcome,
                                                OnboardingStep::Permission, OnboardingStep::TryIt,
                                                OnboardingStep::MakeItYours, OnboardingStep::Finish};

// "install", "welcome", "permission", "tryIt", "makeItYours", "finish" (for views and logs; never stored).
QString rawValue(OnboardingStep step);
std::optional<OnboardingStep> onboardingStepFromRawValue(const QString& raw);

}  // namespace tacta
