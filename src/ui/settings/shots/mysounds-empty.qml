import QtQuick
import Tacta.MySounds
import TactaShots

// The My Sounds page of the settings window.
Item {
    width: 680
    height: 600

    MySoundsScene {
        id: scene
        withSounds: false
        recording: false
    }
    Loader {
        anchors.fill: parent
        active: scene.ready
        sourceComponent: MySoundsPage {
            app: scene.context
            editing: ""
        }
    }
}
