import QtQuick
import QtTest
import Tacta.Design
import Tacta.Keyboard

// TestCase is invisible; the page under test lives on this stage.
Item {
    id: stage
    width: 1000
    height: 720

TestCase {
    name: "KeyboardPage"
    when: windowShown

    Component {
        id: pageComponent
        KeyboardPage {
            width: 1000
            height: 720
            app: viewContext
        }
    }

    function soundRows(list) {
        const rows = []
        const visit = item => {
            if (item.hasOwnProperty("isChosen") && item.hasOwnProperty("swatch"))
                rows.push(item)
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(list)
        return rows
    }

    function test_funSoundGoesToTheSelectedKeys_data() {
        return [
            { tag: "one key", codes: [0] },
            { tag: "two keys", codes: [12, 0] },
            { tag: "three keys", codes: [40, 1, 12] },
        ]
    }

    function test_funSoundGoesToTheSelectedKeys(data) {
        const page = createTemporaryObject(pageComponent, stage)
        verify(page)
        const model = page.model
        const before = model.customKeys.count
        for (let i = 0; i < data.codes.length; ++i)
            model.tap(data.codes[i], i > 0)
        compare(model.selection.codes.length, data.codes.length)
        compare(model.panel.hasOwnSound, false)
        model.panel.source = "Fun"

        let list = null
        tryVerify(() => (list = findChild(page, "funSounds")) !== null)
        // The list works on the page's selection, sorted.
        compare(list.codes, data.codes.slice().sort((a, b) => a - b))
        let rows = []
        tryVerify(() => (rows = soundRows(list)).length > 0)
        const row = rows[rows.length - 1]
        const title = row.title
        verify(!row.isChosen)

        row.choose()
        compare(model.panel.hasOwnSound, true)
        compare(model.customKeys.count, before + data.codes.length)
        verify(model.panel.ownSoundTitle.startsWith(title + " · "), model.panel.ownSoundTitle)
        tryVerify(() => row.isChosen)

        model.panel.resetToBase()
        compare(model.customKeys.count, before)
    }

    function test_funPackButtonEndsTheToolbarAndWorksFromTheKeyboard() {
        const page = createTemporaryObject(pageComponent, stage)
        const model = page.model
        const button = findChild(page, "funPackButton")
        verify(button)
        waitForRendering(page)
        compare(button.text, "Fun pack")
        verify(button.visible && button.width > 0)
        // It sits at the end of the profile toolbar, right of the base picker.
        const picker = findChild(page, "basePicker")
        verify(picker)
        verify(button.mapToItem(page, 0, 0).x > picker.mapToItem(page, picker.width, 0).x)
        compare(model.customKeys.count, 0)

        // Space opens the menu, the first pack goes on Return, Space and Backspace.
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryCompare(model.customKeys, "count", 3)
        const badges = model.badges
        verify(badges.hasOwnProperty("36"), JSON.stringify(badges))
        verify(badges.hasOwnProperty("49"), JSON.stringify(badges))
        verify(badges.hasOwnProperty("51"), JSON.stringify(badges))

        // The same item takes the pack off again.
        tryVerify(() => !button.down)
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Return)
        tryCompare(model.customKeys, "count", 0)
    }

    function enclosingRow(item) {
        for (let p = item; p; p = p.parent) {
            if (p.hasOwnProperty("isChosen") && p.hasOwnProperty("swatch"))
                return p
        }
        return null
    }

    function test_focusedSoundRowsStayInSight() {
        const page = createTemporaryObject(pageComponent, stage)
        const model = page.model
        model.tap(0, false)
        model.panel.source = "Fun"
        let list = null
        tryVerify(() => (list = findChild(page, "funSounds")) !== null)
        let rows = []
        tryVerify(() => (rows = soundRows(list)).length > 0)
        waitForRendering(page)
        verify(list.contentHeight > list.height, "the list scrolls")

        rows[0].forceActiveFocus(Qt.TabFocusReason)
        let visited = 0
        for (let i = 0; i < 2 * rows.length; ++i) {
            const row = enclosingRow(page.Window.activeFocusItem)
            if (!row)
                break
            ++visited
            const top = row.mapToItem(list, 0, 0).y
            verify(top >= -0.5 && top + row.height <= list.height + 0.5,
                   "row " + row.title + " at " + top + " of " + list.height)
            // The list is one Tab stop: Down walks its sounds.
            keyClick(Qt.Key_Down)
        }
        verify(visited >= rows.length, "walked " + visited + " stops")
    }

    function test_resetKeepsTheFocusInThePanel() {
        const page = createTemporaryObject(pageComponent, stage)
        const model = page.model
        model.tap(0, false)
        model.panel.source = "Fun"
        let list = null
        tryVerify(() => (list = findChild(page, "funSounds")) !== null)
        let rows = []
        tryVerify(() => (rows = soundRows(list)).length > 0)
        rows[0].choose()
        tryVerify(() => model.panel.hasOwnSound)
        const reset = findChild(page, "resetButton")
        reset.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryVerify(() => !model.panel.hasOwnSound)
        verify(!reset.enabled)
        verify(findChild(page, "previewButton").activeFocus, "focus on Preview, not lost")
    }

    function test_panelControlsTellScreenReadersWhatTheyDo() {
        const page = createTemporaryObject(pageComponent, stage)
        page.model.tap(36, false)
        const preview = findChild(page, "previewButton")
        tryVerify(() => preview.visible)
        verify(preview.Accessible.name.indexOf(page.model.panel.heading) >= 0, preview.Accessible.name)
        const slider = findChild(page, "volumeSlider")
        compare(slider.maximumValue, 1.5)
        compare(slider.minimumValue, 0)
    }

    Component {
        id: sizedPageComponent
        KeyboardPage { app: viewContext }
    }

    function test_pageReflowsInsteadOfRunningPastTheEdge_data() {
        return [
            { tag: "640 window, sidebar beside", width: 420, below: true },
            { tag: "wide window", width: 1000, below: false },
            { tag: "very wide window: the keyboard takes the width", width: 1600, below: false },
        ]
    }

    function test_pageReflowsInsteadOfRunningPastTheEdge(data) {
        const page = createTemporaryObject(sizedPageComponent, stage, { width: data.width, height: 900 })
        page.model.tap(36, false)
        waitForRendering(page)
        const keyboard = findChild(page, "keyboardCanvas").parent
        const panel = findChild(page, "keySoundPanel")
        const kb = keyboard.mapToItem(page, 0, 0)
        const pn = panel.mapToItem(page, 0, 0)
        if (data.below) {
            verify(pn.y >= kb.y + keyboard.height, "panel under the keyboard")
            verify(panel.width > 280, "panel takes the width")
        } else {
            verify(pn.x >= kb.x + keyboard.width, "panel beside the keyboard")
            compare(panel.width, 280)
            // No cap: the keyboard fills its column (24 padding each side).
            compare(keyboard.width, data.width - 281 - 48)
        }
        // No control runs past the right edge.
        const visit = item => {
            if (!item.visible)
                return
            if (item.hasOwnProperty("focusPolicy") && item.width > 0) {
                const right = item.mapToItem(page, item.width, 0).x
                verify(right <= data.width + 0.5, item + " ends at " + right)
            }
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(page)
    }

    function test_focusStaysInThePanelWhenItsListIsSwapped() {
        const page = createTemporaryObject(pageComponent, stage)
        const model = page.model
        model.tap(0, false)
        model.panel.source = "Fun"
        let list = null
        tryVerify(() => (list = findChild(page, "funSounds")) !== null)
        let rows = []
        tryVerify(() => (rows = soundRows(list)).length > 0)
        rows[1].forceActiveFocus(Qt.TabFocusReason)
        verify(rows[1].activeFocus)
        // Choosing keys with own sounds of the user switches the list to Mine.
        model.panel.source = "Mine"
        tryVerify(() => findChild(page, "funSounds") === null)
        const focus = page.Window.activeFocusItem
        verify(focus !== null && focus.visible && focus.hasOwnProperty("checkable"), "focus on a control: " + focus)
        compare(focus.text, "Mine")
    }
}
}
