import QtQuick
import QtQuick.Templates as T
import QtTest
import Tacta.Design
import Tacta.Packs

// The compact pack list of the menu's "Switch Keys" page.
Item {
    id: stage
    width: 400
    height: 600

TestCase {
    name: "SwitchList"
    when: windowShown

    Component {
        id: listComponent
        SwitchList {
            width: 320
            maximumHeight: 220
            app: viewContext
        }
    }

    function packRows(item, out) {
        if (item.hasOwnProperty("isChecked") && item.hasOwnProperty("packId"))
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            packRows(item.children[i], out)
        return out
    }
    function enclosingRow(item) {
        for (let p = item; p; p = p.parent) {
            if (p.hasOwnProperty("isChecked") && p.hasOwnProperty("packId"))
                return p
        }
        return null
    }

    function test_tabKeepsTheFocusedRowInSight() {
        const list = createTemporaryObject(listComponent, stage)
        let rows = []
        tryVerify(() => (rows = packRows(list, [])).length > 0)
        waitForRendering(list)
        verify(list.contentHeight > list.height, "the list scrolls")

        rows[0].forceActiveFocus(Qt.TabFocusReason)
        let visited = 0
        for (let i = 0; i < 2 * rows.length; ++i) {
            const row = enclosingRow(list.Window.activeFocusItem)
            if (!row)
                break
            ++visited
            const top = row.mapToItem(list, 0, 0).y
            verify(top >= -0.5 && top + row.height <= list.height + 0.5,
                   "row " + row.title + " at " + top + " of " + list.height)
            keyClick(Qt.Key_Tab)
        }
        verify(visited >= rows.length, "walked " + visited + " stops")
    }

    function test_theCurrentSwitchReadsAsTheChosenOne() {
        const list = createTemporaryObject(listComponent, stage)
        let rows = []
        tryVerify(() => (rows = packRows(list, [])).length > 0)
        let current = 0
        for (const row of rows.filter(r => !isFun(r))) {
            // Qt reads any other checkable button as a check box.
            verify((row as T.RadioButton) !== null, row.title + " is a radio button")
            compare(row.Accessible.role, Accessible.RadioButton)
            compare(row.checked, row.isChecked)
            if (row.isChecked)
                ++current
        }
        compare(current, 1, "one switch is the current one")
    }

    // Fun packs share Enter, Space and Backspace: one put on takes another
    // off, so they read as radio buttons of which at most one is checked, and
    // what a reader hears of them speaks of no mouse.
    function isFun(row) {
        return row.help.indexOf("Enter, Space and Backspace") >= 0
    }
    // Asks for the mouse (a click is also a sound here: only the asking counts).
    function mouseWorded(text) {
        return /\b(double-)?click (to|again|on|here)\b|\bdrag (the|a|it|to)\b|\bhover (over|on)\b/i.test(text)
    }
    function clickRow(list, row) {
        // The fun packs close the list: scrolled into sight by the focus.
        row.forceActiveFocus(Qt.TabFocusReason)
        waitForRendering(list)
        mouseClick(row, 30, row.height / 2)
    }

    function test_funPacksReadAsOneChoiceOfSeveral() {
        const list = createTemporaryObject(listComponent, stage)
        let fun = []
        tryVerify(() => (fun = packRows(list, []).filter(isFun)).length >= 2)
        const checkedOnes = () => packRows(list, []).filter(isFun).filter(r => r.checked).map(r => r.title)
        for (const row of fun) {
            verify((row as T.RadioButton) !== null, row.title + " is a radio button")
            compare(row.Accessible.role, Accessible.RadioButton)
            verify(!mouseWorded(row.Accessible.description),
                   row.title + " is described in mouse words: " + row.Accessible.description)
        }
        // Two packs that are off (another test may have left one on).
        const wasOn = fun.filter(r => r.checked)
        const off = fun.filter(r => !r.checked)
        verify(wasOn.length <= 1 && off.length >= 2, "on: " + JSON.stringify(checkedOnes()))
        const first = off[0]
        const second = off[1]
        for (const row of [first, second]) {
            clickRow(list, row)
            tryVerify(() => checkedOnes().length === 1 && checkedOnes()[0] === row.title, 5000,
                      "putting on " + row.title + " takes any other off: " + JSON.stringify(checkedOnes()))
            verify(!mouseWorded(row.Accessible.description), row.Accessible.description)
        }
        // A second choice of the one on takes it off: none is on then.
        clickRow(list, second)
        tryCompare(second, "checked", false)
        compare(checkedOnes(), [])
        for (const row of wasOn)
            clickRow(list, row)
    }
}
}
