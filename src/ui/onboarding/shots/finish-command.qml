import QtQuick
import Tacta.Design
import Tacta.Onboarding

// The last step where the desktop lets Tacta bind no keys, and keyboard
// access is still missing: the command to bind, and "Almost there".
Rectangle {
    id: shot

    required property ViewContext app

    width: 680
    height: 560
    color: Theme.window

    Component.onCompleted: {
        app.state.hasCompletedOnboarding = false
        app.state.keyAccess = "notAllowed"
        app.state.onboardingStep = "finish"
        app.setToggleShortcut("", "/home/ann/Applications/Tacta/bin/tacta --toggle-sound")
        view.active = true
    }
    Component.onDestruction: app.setToggleShortcut("Shift+Super+K", "")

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
