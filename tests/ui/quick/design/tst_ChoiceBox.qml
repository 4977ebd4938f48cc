import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design

// The open list of a ChoiceBox from the keyboard: the highlighted entry holds
// the focus (what screen readers follow), headings are stepped over, and the
// box has the focus again once the list closes.
Item {
    id: stage
    width: 400
    height: 500

    Button { id: elsewhere; x: 250; text: "Elsewhere" }

    Component {
        id: boxComponent
        ChoiceBox {
            id: box
            width: 200
            textRole: "name"
            // Two headings around the choices, as the base switches have them.
            model: ListModel {
                ListElement { name: "Linear"; isHeader: true }
                ListElement { name: "Red"; isHeader: false }
                ListElement { name: "Black"; isHeader: false }
                ListElement { name: "Tactile"; isHeader: true }
                ListElement { name: "Brown"; isHeader: false }
                ListElement { name: "Clear"; isHeader: false }
            }
            currentIndex: 2
            Accessible.name: "Switch"
            delegate: ComboChoice {
                required property string name
                required property bool isHeader
                combo: box
                text: name
                enabled: !isHeader
            }
        }
    }

    Component {
        id: plainBoxComponent
        ChoiceBox {
            width: 120
            model: ["Unavailable device (using default)", "Speakers"]
            currentIndex: 0
            Accessible.name: "Output device"
        }
    }

    TestCase {
        name: "ChoiceBox"
        when: windowShown

        // A choice too long for the box ends in an ellipsis where it is cut;
        // readers get it whole, and a short one shows whole.
        function test_longChoiceIsCutWithAnEllipsis() {
            const box = createTemporaryObject(plainBoxComponent, stage)
            waitForRendering(box)
            const shown = box.contentItem.text
            verify(shown.endsWith("…"), "shown as " + JSON.stringify(shown))
            verify(shown.length > 4 && "Unavailable device (using default)".startsWith(shown.slice(0, -1)), shown)
            verify(box.contentItem.contentWidth <= box.contentItem.width - box.contentItem.leftPadding
                   - box.contentItem.rightPadding + 0.5, "the ellipsis itself is in sight")
            compare(box.contentItem.Accessible.name, "Unavailable device (using default)")
            box.currentIndex = 1
            compare(box.contentItem.text, "Speakers")
        }

        function openFromKeyboard() {
            const box = createTemporaryObject(boxComponent, stage)
            box.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            tryCompare(box.popup, "opened", true)
            return box
        }

        function test_theHighlightedEntryHoldsTheFocus() {
            const box = openFromKeyboard()
            tryCompare(stage.Window.activeFocusItem, "text", "Black")
            verify(box.popup.visible)
            keyClick(Qt.Key_Up)
            tryCompare(stage.Window.activeFocusItem, "text", "Red")
            compare(box.highlightedIndex, 1)
            compare(box.currentIndex, 2, "moving is not choosing")
        }

        function test_headingsAreSteppedOver_data() {
            return [
                { tag: "Down onto a heading", keys: [Qt.Key_Down], entry: "Brown", index: 4 },
                { tag: "Down past a heading and on", keys: [Qt.Key_Down, Qt.Key_Down], entry: "Clear", index: 5 },
                { tag: "Up onto the first heading turns round", keys: [Qt.Key_Up, Qt.Key_Up], entry: "Red", index: 1 },
                { tag: "Home", keys: [Qt.Key_Home], entry: "Red", index: 1 },
                { tag: "End", keys: [Qt.Key_End], entry: "Clear", index: 5 },
                { tag: "Up from past a heading", keys: [Qt.Key_End, Qt.Key_Up, Qt.Key_Up], entry: "Black", index: 2 },
            ]
        }

        function test_headingsAreSteppedOver(data) {
            const box = openFromKeyboard()
            for (const key of data.keys) {
                keyClick(key)
                wait(0)  // the focus follows once the box has moved the highlight
            }
            tryCompare(box, "highlightedIndex", data.index)
            tryCompare(stage.Window.activeFocusItem, "text", data.entry)
        }

        function test_closingGivesTheFocusBackToTheBox_data() {
            return [
                { tag: "Return chooses", key: Qt.Key_Return, current: 4 },
                { tag: "Escape leaves it", key: Qt.Key_Escape, current: 2 },
            ]
        }

        function test_closingGivesTheFocusBackToTheBox(data) {
            const box = openFromKeyboard()
            keyClick(Qt.Key_Down)
            tryCompare(stage.Window.activeFocusItem, "text", "Brown")
            keyClick(data.key)
            tryCompare(box.popup, "visible", false)
            compare(box.currentIndex, data.current)
            tryVerify(() => box.activeFocus, 5000, "the box has the focus again, not " + stage.Window.activeFocusItem)
            verify(box.visualFocus, "the focus shows as it did before the list opened")
        }

        function test_aClickOpensTheListWithoutMovingTheFocus() {
            const box = createTemporaryObject(boxComponent, stage)
            mouseClick(box)
            tryCompare(box.popup, "opened", true)
            wait(50)
            verify(!box.popup.activeFocus, "the focus went to " + stage.Window.activeFocusItem)
            // Leaving with a click elsewhere leaves the focus there.
            mouseClick(elsewhere)
            tryCompare(box.popup, "visible", false)
            verify(!box.activeFocus)
        }
    }
}
