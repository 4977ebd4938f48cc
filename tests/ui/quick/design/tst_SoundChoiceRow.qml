import QtQuick
import QtQuick.Templates as T
import QtTest
import Tacta.Design

// TestCase is invisible; what is clicked lives on this stage.
Item {
    id: stage
    width: 400
    height: 200

    TestCase {
        id: testCase
        name: "SoundChoiceRow"
        when: windowShown

        Component {
            id: rowComponent
            SoundChoiceRow { width: 300 }
        }

        SignalSpy { id: previewSpy; signalName: "preview" }
        SignalSpy { id: chooseSpy; signalName: "choose" }

        function makeRow(properties) {
            const row = createTemporaryObject(rowComponent, stage, properties)
            previewSpy.clear(); chooseSpy.clear()
            previewSpy.target = row; chooseSpy.target = row
            return row
        }

        function findChecks(item) {
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (child.objectName === "checkmark")
                    return child
                const found = findChecks(child)
                if (found)
                    return found
            }
            return null
        }

        function test_playSymbolPreviewsWithoutChoosing() {
            const row = makeRow({ title: "Bubble" })
            mouseClick(row.previewButton)
            compare(previewSpy.count, 1)
            compare(chooseSpy.count, 0)
        }

        function test_clicksElsewhereChoose_data() {
            return [{ tag: "on the name", x: 60 }, { tag: "in the empty space", x: 280 }]
        }

        function test_clicksElsewhereChoose(data) {
            const row = makeRow({ title: "Bubble" })
            mouseClick(row, data.x, row.height / 2)
            compare(chooseSpy.count, 1)
            compare(previewSpy.count, 0)
        }

        function test_keyboardChooses_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return }]
        }

        function test_keyboardChooses(data) {
            const row = makeRow({ title: "Bubble" })
            row.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            compare(chooseSpy.count, 1)
        }

        function test_checkmarkOnlyWhileChosen() {
            const row = makeRow({ title: "Bubble", isChosen: false })
            const check = findChecks(row)
            verify(check !== null)
            verify(!check.visible)
            compare(row.Accessible.checked, false)
            row.isChosen = true
            verify(check.visible)
            compare(row.Accessible.checked, true)
        }

        // One choice of several; Qt reads any other checkable button as a check box.
        function test_readsAsARadioButton() {
            const row = makeRow({ title: "Bubble", isChosen: true })
            verify((row as T.RadioButton) !== null)
            verify(row.checked)
            row.isChosen = false
            verify(!row.checked)
        }

        function test_oneLineWithoutSubtitleTwoWith() {
            const single = makeRow({ title: "Bubble" })
            const twoLines = makeRow({ title: "Bubble", subtitle: "0.4 s" })
            verify(twoLines.implicitHeight > single.implicitHeight)
            compare(twoLines.Accessible.name, "Bubble, 0.4 s")
        }

        function test_noSwatchLeavesNoGap() {
            const plain = makeRow({ title: "Bubble" })
            const coloured = makeRow({ title: "Bubble", swatch: "#3D7BE8" })
            // The square and one spacing: 12 + 8.
            compare(coloured.implicitWidth - plain.implicitWidth, 20)
        }
    }
}
