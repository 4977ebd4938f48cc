import QtQuick
import Tacta.Design
import Tacta.Onboarding

// The permission step after the request (slow): Restart Tacta is offered.
Rectangle {
    id: shot

    required property ViewContext app

    width: 680
    height: 560
    color: Theme.window

    Component.onCompleted: {
        app.state.hasCompletedOnboarding = false
        app.state.keyAccess = "notAllowed"
        app.state.onboardingStep = "permission"
        view.active = true
    }

    Loader {
        id: view
        anchors.fill: parent
        active: false
        sourceComponent: OnboardingView {
            app: shot.app
            animated: false
            alwaysOfferInstall: false
            accessHelperInstalled: true
            permissionShownAs: "slow"
        }
    }
}
