import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design

// The volume sliders' keys: Home and End go to the ends, Page Up and Page
// Down move a tenth of the range; each is a move as a drag is (`moved`), and
// the value still follows what it is bound to afterwards.
Item {
    id: stage
    width: 400
    height: 100

    // What the slider shows and sets, as a volume held elsewhere.
    QtObject {
        id: held
        property real volume: 0.6
    }

    Component {
        id: sliderComponent
        ValueSlider {
            width: 300
            from: 0
            to: 1.5
            value: held.volume
            onMoved: held.volume = value
        }
    }

    TestCase {
        name: "ValueSlider"
        when: windowShown

        function test_keysMoveToTheEndsAndByPages_data() {
            return [
                { tag: "Home", key: Qt.Key_Home, expected: 0 },
                { tag: "End", key: Qt.Key_End, expected: 1.5 },
                { tag: "Page Up", key: Qt.Key_PageUp, expected: 0.75 },
                { tag: "Page Down", key: Qt.Key_PageDown, expected: 0.45 },
            ]
        }

        function test_keysMoveToTheEndsAndByPages(data) {
            held.volume = 0.6
            const slider = createTemporaryObject(sliderComponent, stage)
            slider.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            fuzzyCompare(slider.value, data.expected, 1e-9)
            fuzzyCompare(held.volume, data.expected, 1e-9)
            // Still bound: a change made elsewhere shows.
            held.volume = 1.0
            compare(slider.value, 1.0)
        }

        function test_pagesStopAtTheEnds_data() {
            return [
                { tag: "Page Up near the top", start: 1.4, key: Qt.Key_PageUp, expected: 1.5 },
                { tag: "Page Down near the bottom", start: 0.1, key: Qt.Key_PageDown, expected: 0 },
            ]
        }

        function test_pagesStopAtTheEnds(data) {
            held.volume = data.start
            const slider = createTemporaryObject(sliderComponent, stage)
            slider.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            fuzzyCompare(held.volume, data.expected, 1e-9)
        }
    }
}
