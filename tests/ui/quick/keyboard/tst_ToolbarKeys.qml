import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Keyboard

// The Keyboard page's toolbar worked from the keyboard: the closed Base box
// stepped with the arrows shows switches only, never a heading; the menus
// ("...", "Fun pack") opened with Space highlight their first entry, so
// Return chooses at once; and the drawn keyboard's ring, scrolled under the
// page's header, is not drawn over it.
Item {
    id: stage
    width: 1000
    height: 720

    FocusRing { id: focusRing }

TestCase {
    name: "ToolbarKeys"
    when: windowShown

    Component {
        id: pageComponent
        KeyboardPage {
            width: stage.width
            height: stage.height
            app: viewContext
        }
    }

    function makePage() {
        const page = createTemporaryObject(pageComponent, stage)
        verify(page)
        waitForRendering(page)
        return page
    }

    function test_arrowsOnTheClosedBaseBoxShowSwitchesOnly_data() {
        // Rows: Linear, Graphite, Pebble, Velvet, Tactile, ..., Clicky, ...
        return [
            { tag: "Down twice from Pebble", from: "Pebble", keys: [Qt.Key_Down, Qt.Key_Down], shown: "Bamboo" },
            { tag: "Down three times from Pebble", from: "Pebble", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down], shown: "Hush" },
            { tag: "Up from the first tactile switch", from: "Bamboo", keys: [Qt.Key_Up], shown: "Velvet" },
            { tag: "Up from the first switch", from: "Graphite", keys: [Qt.Key_Up], shown: "Graphite" },
        ]
    }

    function test_arrowsOnTheClosedBaseBoxShowSwitchesOnly(data) {
        const page = makePage()
        const box = findChild(page, "basePicker")
        verify(box)
        page.model.toolbar.baseIndex = box.find(data.from)
        tryCompare(box, "displayText", data.from)
        box.forceActiveFocus(Qt.TabFocusReason)
        for (const key of data.keys) {
            keyClick(key)
            verify(!box.popup.visible, "the arrows opened the list")
            const headings = ["Linear", "Tactile", "Clicky"]
            verify(headings.indexOf(box.displayText) < 0, "the box shows the heading " + box.displayText)
        }
        compare(box.displayText, data.shown)
        compare(box.currentIndex, box.find(data.shown))
        compare(box.textAt(page.model.toolbar.baseIndex), data.shown, "the profile's base is the switch shown")
    }

    function test_menusOpenedFromTheKeyboardHighlightTheirFirstEntry_data() {
        return [
            { tag: "profile actions", button: "profileActionsButton", first: "New Profile…", opened: "sheet" },
            { tag: "Fun pack", button: "funPackButton", first: "", opened: "" },
        ]
    }

    function test_menusOpenedFromTheKeyboardHighlightTheirFirstEntry(data) {
        const page = makePage()
        const button = findChild(page, data.button)
        verify(button)
        button.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        let menu = null
        for (let i = 0; i < button.data.length && !menu; ++i) {
            if (button.data[i] instanceof Menu)
                menu = button.data[i]
        }
        verify(menu, "no menu under " + data.button)
        tryCompare(menu, "opened", true)
        compare(menu.currentIndex, 0, "no entry is highlighted")
        const entry = menu.itemAt(0) as MenuItem
        if (data.first.length > 0)
            compare(entry.text, data.first)
        tryVerify(() => entry.activeFocus, 1000, "the first entry has no focus")
        verify(entry.visualFocus, "the first entry's focus does not show")
        // Return chooses it at once.
        const first = entry.text
        let triggered = false
        entry.triggered.connect(() => { triggered = true })
        keyClick(Qt.Key_Return)
        tryVerify(() => triggered, 1000, "Return did not choose " + first)
        tryCompare(menu, "visible", false)
        if (data.opened === "sheet") {
            tryVerify(() => page.model.toolbar.sheet === "new")
            page.model.toolbar.closeSheet()
        }
    }

    // The drawn keyboard keeps the focus while the page scrolls it under the
    // header: its ring is cut at the scrolling area's edge.
    function test_theKeyboardsRingStaysInsideTheScrolledArea() {
        const page = makePage()
        page.height = 420
        const work = findChild(page, "workArea")
        const keyboard = findChild(page, "keyboardCanvas").parent
        keyboard.forceActiveFocus(Qt.TabFocusReason)
        waitForRendering(page)
        tryVerify(() => work.contentHeight > work.height, 1000, "the page does not scroll")
        work.contentY = keyboard.height * 0.75
        waitForRendering(page)
        const ring = findChild(focusRing, "focusRing")
        verify(ring.visible)
        const area = work.mapToItem(focusRing, 0, 0, work.width, work.height)
        // What is drawn of the ring: the ring within the item that clips it.
        let top = ring.mapToItem(focusRing, 0, 0).y
        for (let p = ring.parent; p && p !== focusRing; p = p.parent) {
            if (p.clip)
                top = Math.max(top, p.mapToItem(focusRing, 0, 0).y)
        }
        verify(top >= area.y - 0.5, "the ring is drawn from " + top + ", over the header above " + area.y)
    }

    // Under the keyboard of a narrow page, the panel with nothing selected is
    // as tall as its guide, with no empty box below it.
    function test_theGuideUnderANarrowKeyboardTakesItsOwnHeight() {
        const page = makePage()
        page.width = 420
        waitForRendering(page)
        const panel = findChild(page, "keySoundPanel")
        verify(!page.wide)
        compare(page.model.selection.codes.length, 0)
        tryVerify(() => Math.abs(panel.height - panel.implicitHeight) < 1, 1000,
                  "the panel is " + panel.height + " tall for a guide of " + panel.implicitHeight)
    }
}
}
