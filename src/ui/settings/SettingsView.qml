import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard
import Tacta.MySounds
import Tacta.Stats

// Placeholder frame: the page of the current settings tab.
Pane {
    id: frame

    required property ViewContext app

    padding: 0
    implicitWidth: 720
    implicitHeight: 480

    StackLayout {
        anchors.fill: parent
        currentIndex: ["sounds", "keyboard", "mySounds", "stats", "general"].indexOf(frame.app.state.settingsTab)

        SoundsPage { app: frame.app }
        KeyboardPage { app: frame.app }
        MySoundsPage { app: frame.app }
        StatsPage { app: frame.app }
        GeneralPage { app: frame.app }
    }
}
