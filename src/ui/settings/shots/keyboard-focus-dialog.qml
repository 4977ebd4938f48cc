import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Keyboard

// The focus in a dialog: "Create" of a new profile's name, reached with Tab,
// ringed over the dialog.
Rectangle {
    id: shot

    required property ViewContext app

    width: 1040
    height: 760
    color: Theme.window

    KeyboardPage {
        id: keyboardPage
        anchors.fill: parent
        app: shot.app
    }

    readonly property var shownIn: Window.window
    onShownInChanged: {
        if (shownIn) {
            keyboardPage.model.toolbar.openSheet("new")
            shot.focusCommit(shot.Overlay.overlay)
        }
    }

    // The dialog's button that commits, as Tab reaches it.
    function focusCommit(item) {
        const button = item as T.Button
        if (button && button.text === keyboardPage.model.toolbar.commitLabel && button.visible) {
            button.forceActiveFocus(Qt.TabFocusReason)
            return true
        }
        for (let i = 0; i < item.children.length; ++i) {
            if (focusCommit(item.children[i]))
                return true
        }
        return false
    }

    // As after Tab: the focus arrives once the window is active.
    Connections {
        target: shot.shownIn
        function onActiveChanged() { shot.focusCommit(shot.Overlay.overlay) }
    }

    FocusRing {}
}
