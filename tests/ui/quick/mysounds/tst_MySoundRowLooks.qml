import QtQuick
import QtTest
import Tacta.Design
import Tacta.MySounds
import TactaShots

// What a row of My Sounds shows: where the sound came from, its length in
// the caption style, and the name's menu.
Item {
    id: stage
    width: 720
    height: 720

TestCase {
    name: "MySoundRowLooks"
    when: windowShown

    Component {
        id: sceneComponent
        MySoundsScene { withSounds: true; recording: false }
    }
    Component {
        id: pageComponent
        MySoundsPage { width: 700; height: 700 }
    }

    function collect(item, name, out) {
        if (item.objectName === name)
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            collect(item.children[i], name, out)
        return out
    }

    function makeRows() {
        const scene = createTemporaryObject(sceneComponent, stage)
        verify(scene && scene.ready)
        const page = createTemporaryObject(pageComponent, stage, { app: scene.context })
        waitForRendering(page)
        tryVerify(() => collect(page, "soundRow", []).length === 4)
        return collect(page, "soundRow", [])
    }

    function test_sourceSymbolAndLength() {
        let imported = 0
        let recorded = 0
        for (const row of makeRows()) {
            const symbol = findChild(row, "sourceSymbol")
            compare(symbol.name, row.recorded ? "mic.fill" : "doc.fill", row.name)
            if (row.recorded)
                ++recorded
            else
                ++imported
            const length = findChild(row, "durationLabel")
            verify(/^\d+\.\d\d s$/.test(length.text), length.text)
            compare(length.font.pointSize, Theme.caption.pointSize, row.name + ": the length's size")
        }
        verify(imported > 0 && recorded > 0, imported + " imported, " + recorded + " recorded")
    }

    function test_nameMenuOffersRenameAlone() {
        const row = makeRows()[0]
        const menu = findChild(row, "nameMenu")
        verify(menu)
        compare(menu.count, 1)
        compare(menu.itemAt(0).text, "Rename")
    }
}
}
