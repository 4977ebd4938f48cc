import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Keyboard

// The Keyboard page's menus ("..." and "Fun pack") against the keys: opened
// by a click or from the keyboard (also after the focus came back to the
// button from a popup or another window), used with the arrows or not,
// closed by Escape, Return on an entry or a second click. Opened by a key,
// the menu lights its first entry, and once closed its button keeps the keys
// and shows the ring; after a click, the next key picks a drawn key, as the
// page's hint says.
Item {
    id: stage
    width: 1000
    height: 720

    FocusRing { id: focusRing }

TestCase {
    name: "MenuKeys"
    when: windowShown

    Component {
        id: pageComponent
        KeyboardPage {
            width: stage.width
            height: stage.height
            app: viewContext
        }
    }

    // evdev codes and the page's codes of the keys pressed after the menu closed.
    readonly property var leftArrow: ({ key: Qt.Key_Left, evdev: 105, code: 123 })

    function menuOf(button) {
        for (let i = 0; i < button.data.length; ++i) {
            if (button.data[i] instanceof Menu)
                return button.data[i]
        }
        return null
    }

    function test_menuAgainstKeys_data() {
        const openings = [
            { name: "a click", byKey: false },
            { name: "Space reached with Tab", byKey: true, reason: Qt.TabFocusReason },
            { name: "Space after a popup gave the focus back", byKey: true, reason: Qt.PopupFocusReason },
            { name: "Space after the window came back", byKey: true, reason: Qt.ActiveWindowFocusReason },
        ]
        const rows = []
        for (const button of [{ name: "...", id: "profileActionsButton" }, { name: "Fun pack", id: "funPackButton" }]) {
            for (const open of openings) {
                for (const arrows of [0, 2]) {
                    for (const close of ["Escape", "Return", "a second click"]) {
                        // Return chooses an entry only where one is lit; the
                        // profile actions' entries open a sheet of their own.
                        if (close === "Return" && (button.id !== "funPackButton" || !open.byKey && arrows === 0))
                            continue
                        rows.push({
                            tag: "%1: %2, %3 arrows, %4".arg(button.name).arg(open.name).arg(arrows).arg(close),
                            button: button.id, byKey: open.byKey, reason: open.reason, arrows: arrows, close: close,
                        })
                    }
                }
            }
        }
        return rows
    }

    function test_menuAgainstKeys(data) {
        const page = createTemporaryObject(pageComponent, stage)
        verify(page)
        waitForRendering(page)
        const keyboard = page.initialFocus
        keyboard.forceActiveFocus(Qt.TabFocusReason)
        const button = findChild(page, data.button)
        const menu = menuOf(button)
        verify(menu, "no menu under " + data.button)
        page.model.selection.clear()

        if (data.byKey) {
            button.forceActiveFocus(data.reason)
            keyClick(Qt.Key_Space)
        } else {
            mouseClick(button)
        }
        tryCompare(menu, "opened", true)
        if (data.byKey) {
            tryVerify(() => menu.currentIndex === 0 && menu.itemAt(0).activeFocus, 2000,
                      "opened by a key, the menu lights no entry")
        } else {
            compare(menu.currentIndex, -1, "opened by a click, the menu lit an entry")
        }
        for (let i = 0; i < data.arrows; ++i)
            keyClick(Qt.Key_Down)

        let chosen = false
        const entry = menu.itemAt(Math.max(0, menu.currentIndex))
        const onChosen = () => { chosen = true }
        entry.triggered.connect(onChosen)
        if (data.close === "Escape")
            keyClick(Qt.Key_Escape)
        else if (data.close === "Return")
            keyClick(Qt.Key_Return)
        else
            mouseClick(button)
        entry.triggered.disconnect(onChosen)
        tryCompare(menu, "visible", false)
        waitForRendering(page)
        verify(!menu.visible, "the menu opened again")
        compare(chosen, data.close === "Return", "an entry was chosen")
        if (chosen) {
            // Takes the fun pack off Enter, Space and Backspace again.
            const reset = menu.itemAt(menu.count - 1)
            reset.triggered()
        }

        const focused = stage.Window.activeFocusItem
        if (data.byKey && data.close !== "a second click") {
            // Worked from the keyboard: its button keeps the keys and shows it.
            compare(focused, button, "the focus went to " + focused)
            tryVerify(() => focusRing.target === button, 2000, "the ring is on " + focusRing.target)
            keyClick(Qt.Key_Space)
            tryCompare(menu, "opened", true)
            tryVerify(() => menu.currentIndex === 0 && menu.itemAt(0).activeFocus, 2000,
                      "opened again by a key, the menu lights no entry")
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
        } else {
            // Worked with the pointer: no ring, and keys pick drawn keys.
            verify(focusRing.target !== button, "the clicked button is ringed")
            physicalKeys.click(stage, leftArrow.key, leftArrow.evdev)
            tryVerify(() => page.model.selection.codes.indexOf(leftArrow.code) >= 0, 2000,
                      "the next key did not pick the drawn key; the focus is on " + stage.Window.activeFocusItem)
            verify(!menu.visible, "the key opened the menu again")
        }
    }
}
}
