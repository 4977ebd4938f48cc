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
}
}
