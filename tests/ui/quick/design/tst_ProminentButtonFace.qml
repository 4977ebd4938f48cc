import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import "../ButtonFace.js" as ButtonFace

// The filled button as drawn after its look changed: a main action kept plain
// for one step (the first run's permission step) and filled again on the next
// shows its fill, not white text on the window.
Item {
    id: stage
    width: 300
    height: 120

    TestCase {
        name: "ProminentButtonFace"
        when: windowShown

        Component {
            id: buttonComponent
            ProminentButton {
                x: 20
                y: 20
                width: 160
                height: 40
                text: "Continue"
            }
        }

        function sameColour(a, b) {
            return Math.abs(a.r - b.r) < 2 / 255 && Math.abs(a.g - b.g) < 2 / 255 && Math.abs(a.b - b.b) < 2 / 255
        }

        // The colour drawn at the button's left edge, clear of its text and border.
        function drawnFace(button) {
            const image = grabImage(stage)
            return image.pixel(button.x + 8, button.y + button.height / 2)
        }

        function test_theFillFollowsTheLook_data() {
            return [
                { tag: "filled from the start", looks: [true] },
                { tag: "plain, then filled", looks: [false, true] },
                { tag: "filled, plain, filled", looks: [true, false, true] },
                { tag: "plain, filled, plain, filled", looks: [false, true, false, true] },
                { tag: "filled, then plain", looks: [true, false] },
            ]
        }

        function test_theFillFollowsTheLook(data) {
            const button = createTemporaryObject(buttonComponent, stage, { prominent: data.looks[0] })
            verify(button)
            for (const look of data.looks) {
                button.prominent = look
                waitForRendering(stage)
            }
            const filled = data.looks[data.looks.length - 1]
            const face = drawnFace(button)
            if (filled) {
                verify(ButtonFace.isFilled(button, button.fill), "the button does not report its fill")
                verify(sameColour(face, button.fill), "drawn " + face + " where the fill " + button.fill + " belongs")
            } else {
                verify(!ButtonFace.isFilled(button, button.fill), "the plain button reports a fill")
                verify(!sameColour(face, button.fill), "the plain button is drawn filled")
                verify(!Qt.colorEqual(button.contentItem.color, "white"), "the plain button's text is white")
            }
        }
    }
}
