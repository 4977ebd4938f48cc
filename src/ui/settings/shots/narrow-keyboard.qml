import QtQuick
import Tacta.Design
import Tacta.Settings

// The settings window squeezed to 640 wide (a tiling window manager, half a
// 1280-wide screen), on its keyboard page.
Rectangle {
    id: shot

    required property ViewContext app

    width: 640
    height: 900
    color: Theme.window

    SettingsView {
        anchors.fill: parent
        app: shot.app
    }

    Component.onCompleted: app.state.settingsTab = "keyboard"
    Component.onDestruction: app.state.settingsTab = "sounds"
}
