import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Keyboard

// The keyboard focus on the Keyboard page: keys reach the drawn keyboard
// again after a control went away, Ctrl+arrows reach keys a press cannot
// pick, Tab through the keys with their own sound stays in sight, and the
// focus in the page's dialogs is ringed over them.
Item {
    id: stage
    width: 1000
    height: 720

    // The window's ring, as every window has one.
    FocusRing { id: focusRing }

TestCase {
    name: "KeyboardFocus"
    when: windowShown

    Component {
        id: pageComponent
        KeyboardPage {
            width: 1000
            height: 720
            app: viewContext
        }
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, stage)
        verify(page)
        waitForRendering(page)
        return page
    }

    // Gives `codes` a fun sound of their own through the panel.
    function giveOwnSound(page, codes) {
        const model = page.model
        for (let i = 0; i < codes.length; ++i)
            model.tap(codes[i], i > 0)
        model.panel.source = "Fun"
        let list = null
        tryVerify(() => (list = findChild(page, "funSounds")) !== null)
        let row = null
        const find = item => {
            if (item.hasOwnProperty("isChosen") && item.hasOwnProperty("swatch"))
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = find(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        tryVerify(() => (row = find(list)) !== null)
        row.choose()
        tryCompare(model.customKeys, "count", codes.length)
    }

    function resetAll(page) {
        page.model.customKeys.openReset()
        page.model.customKeys.confirmReset()
        tryCompare(page.model.customKeys, "count", 0)
    }

    function isInside(ancestor, item) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    function shown(item) {
        for (let p = item; p; p = p.parent) {
            if (!p.visible)
                return false
        }
        return true
    }

    function keyboardOf(page) {
        return findChild(page, "keyboardCanvas").parent
    }

    // From the keyboard: Tab to "Reset all", Space asks, the destructive
    // button confirms. The button is gone then; the focus is not on it.
    function test_resetAllLeavesTheKeysToTheDrawnKeyboard() {
        const page = makePage()
        giveOwnSound(page, [0, 1])
        const button = findChild(page, "resetAllButton")
        tryVerify(() => button.visible)
        button.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryVerify(() => page.model.customKeys.resetOpen)
        // Cancel has the focus first; the next button is "Reset All Keys".
        tryVerify(() => stage.Window.activeFocusItem && stage.Window.activeFocusItem.text === "Cancel")
        keyClick(Qt.Key_Tab)
        compare(stage.Window.activeFocusItem.text, "Reset All Keys")
        keyClick(Qt.Key_Space)
        tryCompare(page.model.customKeys, "count", 0)
        tryVerify(() => !page.model.customKeys.resetOpen)
        waitForRendering(page)

        const focus = stage.Window.activeFocusItem
        verify(focus && shown(focus), "the focus is on a hidden item: " + focus)
        compare(focus, keyboardOf(page), "keys go to the drawn keyboard")
        // Space asks nothing again (nor does Escape bring the focus back to the button).
        for (const key of [Qt.Key_Space, Qt.Key_Escape, Qt.Key_Space]) {
            keyClick(key)
            verify(!page.model.customKeys.resetOpen, "the question about 0 keys opened again")
            compare(stage.Window.activeFocusItem, keyboardOf(page))
        }
    }

    function test_ctrlArrowsMoveTheSelectionToKeysPressingCannotPick_data() {
        return [
            { tag: "Q, Ctrl+Left: Tab", start: [12], keys: [Qt.Key_Left], selected: [48], cursor: 48 },
            { tag: "A, Ctrl+Down twice: Z then Alt", start: [0], keys: [Qt.Key_Down, Qt.Key_Down], selected: [58], cursor: 58 },
            { tag: "Left Shift, Ctrl+Down: Ctrl", start: [56], keys: [Qt.Key_Down], selected: [59], cursor: 59 },
            { tag: "Caps Lock, Ctrl+Down: Left Shift", start: [57], keys: [Qt.Key_Down], selected: [56], cursor: 56 },
            { tag: "Space, Ctrl+Right: Right Super", start: [49], keys: [Qt.Key_Right], selected: [54], cursor: 54 },
            { tag: "nothing selected: Esc", start: [], keys: [Qt.Key_Right], selected: [53], cursor: 53 },
            { tag: "at the edge: stays", start: [48], keys: [Qt.Key_Left], selected: [48], cursor: -1 },
            { tag: "Ctrl+Shift adds the key beside", start: [12], keys: [Qt.Key_Left], shift: true, selected: [12, 48], cursor: 48 },
            { tag: "Ctrl+Shift twice walks on", start: [0], keys: [Qt.Key_Right, Qt.Key_Right], shift: true, selected: [0, 1, 2], cursor: 2 },
        ]
    }

    function test_ctrlArrowsMoveTheSelectionToKeysPressingCannotPick(data) {
        const page = makePage()
        const model = page.model
        for (let i = 0; i < data.start.length; ++i)
            model.tap(data.start[i], i > 0)
        const keyboard = keyboardOf(page)
        keyboard.forceActiveFocus(Qt.TabFocusReason)
        for (let i = 0; i < data.keys.length; ++i)
            keyClick(data.keys[i], Qt.ControlModifier | (data.shift ? Qt.ShiftModifier : 0))
        compare(model.selection.codes.slice().sort((a, b) => a - b), data.selected)
        verify(keyboard.activeFocus, "the drawn keyboard keeps the focus")
        // The key the arrows reached is marked.
        compare(findChild(page, "keyboardCanvas").focusedCode, data.cursor)
    }

    // With many keys of their own sound, every chip Tab reaches is scrolled
    // into the page's visible area.
    function test_tabThroughKeysWithTheirOwnSoundStaysInView() {
        const page = makePage()
        const codes = []
        for (let c = 0; c <= 49; ++c) {
            if (c !== 10)
                codes.push(c)
        }
        compare(codes.length, 49)
        giveOwnSound(page, codes)
        waitForRendering(page)
        const work = findChild(page, "workArea")
        verify(work.contentHeight > work.height, "the page scrolls")
        const button = findChild(page, "resetAllButton")
        button.forceActiveFocus(Qt.TabFocusReason)
        let chips = 0
        for (let i = 0; i < 80; ++i) {
            keyClick(Qt.Key_Tab)
            waitForRendering(page)
            const item = stage.Window.activeFocusItem
            if (!item || !isInside(work.contentItem, item) || item.Accessible.description.indexOf("Select ") !== 0)
                break
            ++chips
            const r = item.mapToItem(work, 0, 0, item.width, item.height)
            verify(r.y >= -0.5 && r.y + r.height <= work.height + 0.5,
                   "chip " + item.Accessible.name + " lies at " + Math.round(r.y) + " to "
                   + Math.round(r.y + r.height) + " of " + Math.round(work.height))
        }
        compare(chips, 49)
        resetAll(page)
    }

    // The chips of keys with their own sound sit in columns of one width,
    // none under the 190 px a chip needs, whatever their key names ask.
    function test_keyChipColumnsShareTheRowEvenly_data() {
        return [ { tag: "1180 wide", width: 1180 }, { tag: "1000 wide", width: 1000 } ]
    }

    function test_keyChipColumnsShareTheRowEvenly(data) {
        const page = createTemporaryObject(pageComponent, stage, { width: data.width })
        waitForRendering(page)
        // Backspace, Return and Caps Lock beside one-letter keys.
        giveOwnSound(page, [0, 1, 2, 36, 51, 57])
        waitForRendering(page)
        const chips = []
        const visit = item => {
            if (item.Accessible && String(item.Accessible.description).indexOf("Select ") === 0 && item.visible)
                chips.push(item)
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(findChild(page, "workArea"))
        compare(chips.length, 6)
        const widths = chips.map(c => Math.round(c.width))
        for (const w of widths)
            verify(w >= 190, "chip widths " + JSON.stringify(widths))
        verify(Math.max(...widths) - Math.min(...widths) <= 1, "chip widths " + JSON.stringify(widths))
        resetAll(page)
    }

    // The key panel's fun sounds are one Tab stop: the arrows walk the
    // sounds, the list scrolls with the focus, Space chooses the sound in
    // sight, and the next Tab leaves for Volume.
    function test_funSoundsAreOneTabStopWalkedByArrowsInSight() {
        const page = makePage()
        page.model.tap(12, false)
        page.model.panel.source = "Fun"
        let list = null
        tryVerify(() => (list = findChild(page, "funSounds")) !== null)
        waitForRendering(page)
        const view = list.contentItem
        verify(view.contentHeight > view.height + 100, "the list scrolls")

        // Tab from the picker's tab lands on one row, the first sound.
        const picker = findChild(page, "keySoundPanel")
        let tab = null
        const findTab = item => {
            if (item.text === "Fun" && item.hasOwnProperty("checked"))
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findTab(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        tryVerify(() => (tab = findTab(picker)) !== null)
        tab.forceActiveFocus(Qt.TabFocusReason)
        for (let i = 0; i < 3 && !isInside(list, stage.Window.activeFocusItem); ++i)
            keyClick(Qt.Key_Tab)
        const first = stage.Window.activeFocusItem
        verify(isInside(list, first) && first.hasOwnProperty("isChosen"), "Tab reaches a sound: " + first)

        let row = first
        for (let i = 0; i < 12; ++i) {
            keyClick(Qt.Key_Down)
            waitForRendering(page)
            const next = stage.Window.activeFocusItem
            verify(next !== row && next.hasOwnProperty("isChosen"), "Down " + (i + 1) + " moves to the next sound: " + next)
            row = next
            const r = row.mapToItem(view, 0, 0, row.width, row.height)
            verify(r.y >= -0.5 && r.y + r.height <= view.height + 0.5,
                   row.title + " lies at " + Math.round(r.y) + " to " + Math.round(r.y + r.height)
                   + " of " + Math.round(view.height))
        }
        verify(view.contentY > 0, "the list scrolled with the focus")
        keyClick(Qt.Key_Space)
        tryVerify(() => row.isChosen, 5000, "Space chooses the focused sound")
        tryVerify(() => page.model.panel.ownSoundTitle.startsWith(row.title + " · "))

        // Right reaches its preview, Left comes back; Tab then leaves the list.
        keyClick(Qt.Key_Right)
        verify(stage.Window.activeFocusItem !== row && isInside(row, stage.Window.activeFocusItem), "Right: the preview")
        keyClick(Qt.Key_Left)
        compare(stage.Window.activeFocusItem, row)
        keyClick(Qt.Key_Tab)
        compare(stage.Window.activeFocusItem, findChild(page, "volumeSlider"), "one Tab from the list to Volume")
        // Shift+Tab comes back to the row last focused, Up walks back.
        keyClick(Qt.Key_Tab, Qt.ShiftModifier)
        compare(stage.Window.activeFocusItem, row)
        keyClick(Qt.Key_Home)
        compare(stage.Window.activeFocusItem, first)
        keyClick(Qt.Key_Up)
        compare(stage.Window.activeFocusItem, first, "the first sound stays")
        page.model.panel.resetToBase()
    }

    // The pixel nearest the ring colour across the ring's edge at (x, y).
    function ringColourAt(image, x, y, horizontal) {
        let best = null
        for (let d = -2; d <= 3; ++d) {
            const c = horizontal ? image.pixel(Math.round(x + d), Math.round(y))
                                 : image.pixel(Math.round(x), Math.round(y + d))
            if (!best || colourDistance(c, Theme.focusRing) < colourDistance(best, Theme.focusRing))
                best = c
        }
        return best
    }

    function colourDistance(a, b) {
        return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
    }

    function test_focusInDialogsIsRingedOverTheDialog_data() {
        return [
            { tag: "Reset all: Cancel", dialog: "reset", text: "Cancel", tabs: 0 },
            { tag: "Reset all: Reset All Keys", dialog: "reset", text: "Reset All Keys", tabs: 1 },
            { tag: "New Profile: Create", dialog: "new", text: "Create", tabs: 2 },
        ]
    }

    function test_focusInDialogsIsRingedOverTheDialog(data) {
        const page = makePage()
        if (data.dialog === "reset") {
            giveOwnSound(page, [0])
            page.model.customKeys.openReset()
        } else {
            page.model.toolbar.openSheet("new")
        }
        // The dialog's first control has the focus; Tab to the one to look at.
        tryVerify(() => stage.Window.activeFocusItem !== null && !isInside(page, stage.Window.activeFocusItem))
        for (let i = 0; i < data.tabs; ++i)
            keyClick(Qt.Key_Tab)
        const item = stage.Window.activeFocusItem
        compare(item.text, data.text)
        tryVerify(() => focusRing.target === item)
        waitForRendering(stage)
        const ring = findChild(focusRing, "focusRing")
        verify(ring.visible)
        const image = grabImage(stage)
        // The ring's left and top edges, in the middle of each, as drawn.
        const edge = ring.mapToItem(stage, 0, ring.height / 2)
        const top = ring.mapToItem(stage, ring.width / 2, 0)
        for (const at of [edge, top]) {
            const seen = ringColourAt(image, at.x, at.y, at === edge)
            verify(colourDistance(seen, Theme.focusRing) < 0.3,
                   data.tag + ": at " + Math.round(at.x) + "," + Math.round(at.y) + " the screen shows " + seen
                   + ", not the ring " + Theme.focusRing)
        }
        if (data.dialog === "reset") {
            keyClick(Qt.Key_Escape)
            tryVerify(() => !page.model.customKeys.resetOpen)
            resetAll(page)
        } else {
            keyClick(Qt.Key_Escape)
            tryVerify(() => page.model.toolbar.sheet === "")
        }
    }
}
}
