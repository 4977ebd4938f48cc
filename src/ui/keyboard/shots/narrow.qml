import QtQuick
import Tacta.Design
import Tacta.Keyboard

// The Keyboard page as a 640-wide settings window leaves it (the sidebar
// takes the rest): the panel goes under the keyboard, with Return selected.
KeyboardPage {
    id: shot
    width: 420
    height: 1100
    Component.onCompleted: {
        app.state.pendingKeySelection = 36
        shot.model.takePendingSelection()
    }
}
