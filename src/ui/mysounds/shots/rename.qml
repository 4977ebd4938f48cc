import QtQuick
import Tacta.MySounds
import TactaShots

// A sound being renamed in its row, and a trim editor open with its focus ring.
Item {
    width: 680
    height: 720

    MySoundsScene {
        id: scene
        withSounds: true
        recording: false
    }
    Loader {
        anchors.fill: parent
        active: scene.ready
        sourceComponent: MySoundsPage {
            app: scene.context
        }
        onLoaded: Qt.callLater(() => {
            const rows = []
            const visit = item => {
                if (item.objectName === "soundRow")
                    rows.push(item)
                for (let i = 0; i < item.children.length; ++i)
                    visit(item.children[i])
            }
            visit(item)
            if (rows.length > 1) {
                item.editing = rows[1].soundId
                rows[2].beginRename()
            }
        })
    }
}
