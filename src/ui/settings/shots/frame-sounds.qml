import QtQuick
import Tacta.Design
import Tacta.Settings

// The settings window at its minimum width, 1060, on its sounds page.
Rectangle {
    id: shot

    required property ViewContext app

    width: 1060
    height: 780
    color: Theme.window

    SettingsView {
        anchors.fill: parent
        app: shot.app
    }

    Component.onCompleted: app.state.settingsTab = "sounds"
    Component.onDestruction: app.state.settingsTab = "sounds"
}
