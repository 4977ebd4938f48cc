import QtQuick
import Tacta.Design
import Tacta.Onboarding

// The first-run window at one step, as a new user on Wayland meets it.
Rectangle {
    id: shot

    required property ViewContext app

    width: 680
    height: 560
    color: Theme.window

    Component.onCompleted: {
        app.state.hasCompletedOnboarding = false
        app.state.keyAccess = "notAllowed"
        app.state.onboardingStep = "welcome"
        view.active = true
    }

    Loader {
        id: view
        anchors.fill: parent
        active: false
        sourceComponent: OnboardingView {
            app: shot.app
            animated: false
            alwaysOfferInstall: true
            accessHelperInstalled: true
        }
    }
}
