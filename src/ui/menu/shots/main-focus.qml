import QtQuick
import Tacta.Design
import Tacta.Menu

// The main page after Tab reached the "Switch Keys" row: one ring, whole
// inside the window although the row spans it.
MenuView {
    id: view
    animatePages: false

    function focusRow() {
        const row = view.findRow(view, "switchRow")
        const before = view.findRow(view, "soundSwitch")
        if (!row || !before)
            return
        // From the control before it, as Tab moves: focus that is already
        // there keeps the reason the window's activation gave it (no ring).
        before.forceActiveFocus(Qt.TabFocusReason)
        row.forceActiveFocus(Qt.TabFocusReason)
    }
    function findRow(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findRow(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // As after Tab: the focus arrives once the window is active.
    Connections {
        target: view.Window.window
        function onActiveChanged() { view.focusRow() }
    }
}
