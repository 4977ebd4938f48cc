pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A popup menu that screen readers read by its title: Qt leaves the menu's
// own item unnamed, whatever the title says. Opened from the keyboard (its
// opener showed keyboard focus), it highlights its first entry, so Return
// chooses at once, as Down would have to first otherwise.
Menu {
    id: menu

    // Whether the control that opened the menu was worked from the keyboard.
    property bool openedByKey: false

    function nameForReaders() {
        const item = contentItem ? contentItem.parent : null
        if (item)
            item.Accessible.name = menu.title
    }
    function highlightFirst() {
        for (let i = 0; i < count; ++i) {
            const entry = itemAt(i) as T.MenuItem
            if (entry && entry.enabled) {
                // Focused as the arrow keys focus it, so it shows; the menu
                // makes the focused entry its current one.
                entry.forceActiveFocus(Qt.TabFocusReason)
                if (currentIndex !== i)
                    currentIndex = i
                return
            }
        }
    }
    onTitleChanged: nameForReaders()
    onAboutToShow: {
        nameForReaders()
        const opener = parent ? parent.Window.activeFocusItem as T.Control : null
        openedByKey = opener !== null && opener.visualFocus
    }
    onOpened: if (openedByKey) highlightFirst()
}
