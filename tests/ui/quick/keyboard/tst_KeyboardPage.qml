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
}
}
