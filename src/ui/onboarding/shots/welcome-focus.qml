import QtQuick
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Onboarding

// The first-run window's switch cards: one chosen, another with the
// keyboard focus, which must not look like the choice.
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
            alwaysOfferInstall: false
            accessHelperInstalled: true
        }
    }

    // The first card not chosen, as Tab reaches it.
    function focusCard(item) {
        const card = item as T.RadioButton
        if (card && !card.checked && card.visible) {
            card.forceActiveFocus(Qt.TabFocusReason)
            return true
        }
        for (let i = 0; i < item.children.length; ++i) {
            if (focusCard(item.children[i]))
                return true
        }
        return false
    }
    // As after Tab: the focus arrives once the window is active.
    Connections {
        target: shot.Window.window
        function onActiveChanged() {
            if (view.item)
                shot.focusCard(view.item)
        }
    }

    FocusRing {}
}
