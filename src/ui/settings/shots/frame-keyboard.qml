import QtQuick
import Tacta.Design
import Tacta.Settings

// The settings window as the first run opens it on the Keyboard page: Enter
// selected and the focus on the drawn keyboard.
Rectangle {
    id: shot

    required property ViewContext app

    width: 1180
    height: 780
    color: Theme.window

    Component.onCompleted: {
        app.state.pendingKeySelection = 36
        app.state.settingsTab = "keyboard"
        view.active = true
    }
    Component.onDestruction: app.state.settingsTab = "sounds"

    Loader {
        id: view
        anchors.fill: parent
        active: false
        sourceComponent: SettingsView {
            app: shot.app
        }
    }
}
