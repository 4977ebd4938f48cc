#pragma once

#include "app/AppState.h"
#include "app/OnboardingFlow.h"
#include "app/OnboardingPacks.h"
#include "app/OnboardingInstallStep.h"
#include "app/OnboardingPermissionStep.h"
#include "app/OnboardingTryIt.h"

#include <QtQml/qqml.h>
#include <QtQml/qqmlregistration.h>

// The first-run window's view models (they live beside the application state,
// whose tests cover them) as QML types of Tacta.Onboarding.
namespace tacta::qml {

struct OnboardingFlowForeign {
    Q_GADGET
    QML_FOREIGN(tacta::OnboardingFlow)
    QML_NAMED_ELEMENT(OnboardingFlow)
};

struct InstallStepModelForeign {
    Q_GADGET
    QML_FOREIGN(tacta::InstallStepModel)
    QML_NAMED_ELEMENT(InstallStepModel)
};

struct PermissionStepModelForeign {
    Q_GADGET
    QML_FOREIGN(tacta::PermissionStepModel)
    QML_NAMED_ELEMENT(PermissionStepModel)
};

struct TryItModelForeign {
    Q_GADGET
    QML_FOREIGN(tacta::TryItModel)
    QML_NAMED_ELEMENT(TryItModel)
};

struct PackCardsModelForeign {
    Q_GADGET
    QML_FOREIGN(tacta::PackCardsModel)
    QML_NAMED_ELEMENT(PackCardsModel)
};

}  // namespace tacta::qml
