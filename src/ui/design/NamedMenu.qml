pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T

// A popup menu that screen readers read by its title: Qt leaves the menu's
// own item unnamed, whatever the title says. Opened from the keyboard, it
// highlights its first entry, so Return chooses at once, as Down would have
// to first otherwise. Closed, it gives the focus back to the control that
// held it as that control had it, as a combo box's list does.
//
// A menu whose parent is the button that opens it stays open while that
// button is pressed: openers call `toggle()`, so a second click closes it.
Menu {
    id: menu

    // Whether the control that opened the menu was worked from the keyboard:
    // the focus ring's rule, any focus a click did not give.
    property bool openedByKey: false
    // The control that had the focus as the menu opened, and how it got it.
    property Item opener: null
    property int openerFocusReason: Qt.OtherFocusReason

    readonly property bool parentOpensIt: (parent as T.AbstractButton) !== null
    closePolicy: parentOpensIt ? Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                               : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    function toggle() {
        if (visible)
            close()
        else
            open()
    }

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
        const focused = parent ? parent.Window.activeFocusItem : null
        const control = focused as T.Control
        opener = focused
        openerFocusReason = control ? control.focusReason : Qt.OtherFocusReason
        openedByKey = control !== null && control.focusReason !== Qt.MouseFocusReason
    }
    onOpened: if (openedByKey) highlightFirst()
    // Qt hands the focus to the window's content as the menu goes (with the
    // popup's reason, which would show a click's focus and leave it the
    // keys): the opener takes it again, as it had it, unless a control (a
    // dialog's the entry opened) has it by then.
    onClosed: {
        const now = parent ? parent.Window.activeFocusItem : null
        const control = opener as T.Control
        // A click on the opener gave it the focus anew: that stays.
        const clickedAgain = now === opener && control !== null && control.focusReason === Qt.MouseFocusReason
        const onContent = now === null || now.parent === null || now === parent.Window.contentItem
        if (opener && opener.visible && !clickedAgain && (now === opener || onContent)) {
            opener.forceActiveFocus(openerFocusReason)
            // Already focused, it keeps the reason it had: set it.
            if (control)
                control.focusReason = openerFocusReason
        }
        opener = null
    }
}
