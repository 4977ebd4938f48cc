import QtQuick
import Tacta.Design
import Tacta.Keyboard

// The base switch's list opened from the keyboard, one Down pressed: the
// focus (ringed as the settings window rings it) is on the entry the key
// reached, the current one keeps its mark.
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
    FocusRing {}

    function picker(item) {
        if (item.objectName === "basePicker")
            return item as ChoiceBox
        for (let i = 0; i < item.children.length; ++i) {
            const found = picker(item.children[i])
            if (found)
                return found
        }
        return null
    }

    // As Space and Down do, once the window is active.
    function openAndMove() {
        const box = picker(keyboardPage)
        if (!box || box.popup.visible)
            return
        box.forceActiveFocus(Qt.TabFocusReason)
        box.openedByKey = true
        box.popup.open()
        const from = box.highlightedIndex
        box.incrementCurrentIndex()
        box.followHighlight(from)
    }
    Connections {
        target: shot.Window.window
        function onActiveChanged() { shot.openAndMove() }
    }
    readonly property var shownIn: Window.window
    onShownInChanged: if (shownIn) shot.openAndMove()
}
