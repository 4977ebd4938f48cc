import QtQuick
import Tacta.MySounds
import TactaShots

// The question before a sound is deleted: Cancel first, with the focus.
Item {
    width: 680
    height: 600

    MySoundsScene {
        id: scene
        withSounds: true
        recording: false
    }
    Loader {
        anchors.fill: parent
        active: scene.ready
        sourceComponent: MySoundsPage {
            id: page
            app: scene.context
            // Once the page is in its window, where the dialog opens.
            Component.onCompleted: Qt.callLater(() => page.askDelete(scene.firstSoundId))
        }
    }
}
