import QtQuick
import Tacta.Design
import Tacta.Onboarding

// The permission step of a copy without the helpers (a portable copy): the
// commands to run in a terminal.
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
            accessHelperInstalled: false
        }
    }
}
