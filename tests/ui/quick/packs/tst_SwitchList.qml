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
        for (const row of rows) {
            if (row.Accessible.role === Accessible.RadioButton) {
                // Qt reads any other checkable button as a check box.
                verify((row as T.RadioButton) !== null, row.title + " is a radio button")
                compare(row.checked, row.isChecked)
                if (row.isChecked)
                    ++current
            } else {
                compare(row.Accessible.role, Accessible.CheckBox)
            }
        }
        compare(current, 1, "one switch is the current one")
    }
}
}
