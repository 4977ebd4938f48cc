import QtQuick
import Tacta.Design
import Tacta.Onboarding

// The permission step opened by the tour with the access in place: Take Back
// Access… and where it is found again.
Rectangle {
    id: shot

    required property ViewContext app

    width: 680
    height: 560
    color: Theme.window

    Component.onCompleted: {
        app.state.hasCompletedOnboarding = true
        app.state.keyAccess = "granted"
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
        }
    }
}
