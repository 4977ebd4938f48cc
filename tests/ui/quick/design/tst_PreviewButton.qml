import QtQuick
import QtTest
import Tacta.Design

// TestCase is invisible; what is clicked lives on this stage.
Item {
    id: stage
    width: 200
    height: 100

    TestCase {
        id: testCase
        name: "PreviewButton"
        when: windowShown

        // Stands in for the audio controller: records what was previewed.
        QtObject {
            id: recorder
            property var packs: []
            function previewPack(packId) { packs = packs.concat([packId]) }
        }

        Component {
            id: buttonComponent
            PreviewButton { audio: recorder }
        }

        function init() { recorder.packs = [] }

        function test_clickPreviewsThatPack() {
            const button = createTemporaryObject(buttonComponent, stage, { packId: "holypanda" })
            waitForRendering(button)
            mouseClick(button)
            compare(recorder.packs, ["holypanda"])
            compare(button.Accessible.name, "Preview")
        }

        function test_keys_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return }, { tag: "enter", key: Qt.Key_Enter }]
        }

        function test_keys(data) {
            const button = createTemporaryObject(buttonComponent, stage, { packId: "cream" })
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            compare(recorder.packs, ["cream"])
        }

        function test_disabledDoesNothing() {
            const button = createTemporaryObject(buttonComponent, stage, { packId: "cream", enabled: false })
            waitForRendering(button)
            mouseClick(button)
            compare(recorder.packs, [])
            verify(button.opacity < 1)
        }
    }
}
