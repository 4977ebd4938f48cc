import QtQuick
import Tacta.Design
import Tacta.Settings

// The settings window at its minimum width, 1060, on its general page.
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

    Component.onCompleted: app.state.settingsTab = "general"
    Component.onDestruction: app.state.settingsTab = "sounds"
}
