import QtQuick
import Tacta.Design
import Tacta.Keyboard

// Enter selected (as the first-run window hands it over), its panel open.
KeyboardPage {
    id: shot
    width: 1040
    height: 760
    Component.onCompleted: {
        app.state.pendingKeySelection = 36
        shot.model.takePendingSelection()
    }
}
