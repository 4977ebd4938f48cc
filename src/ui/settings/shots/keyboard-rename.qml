import QtQuick
import Tacta.Design
import Tacta.Keyboard

// The name sheet showing why a name cannot be used.
KeyboardPage {
    id: shot
    width: 1040
    height: 760
    readonly property var shownIn: Window.window
    onShownInChanged: {
        if (!shownIn)
            return
        shot.model.toolbar.openSheet("rename")
        shot.model.toolbar.draftName = "My very long profile name for work"
    }
}
