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
        app.state.keyAccess = "granted"
        app.state.onboardingStep = "makeItYours"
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
