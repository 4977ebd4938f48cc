import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Keyboard
import Tacta.Updates

// A click gives the focus without a ring, also to a tab (the current row of
// its bar) and to the drawn keyboard; the same place reached by Tab is ringed.
Item {
    id: stage
    width: 700
    height: 640

    Button {
        id: elsewhere
        text: "Elsewhere"
    }

    // The window's ring, as every window has one.
    FocusRing { id: focusRing }

TestCase {
    name: "ClickShowsNoRing"
    when: windowShown

    Component {
        id: aboutComponent
        AboutView {
            y: 40
            app: viewContext
        }
    }
    Component {
        id: keyboardComponent
        KeyboardView {
            y: 40
            width: 600
            takesFocusOnClick: true
        }
    }

    function ring() {
        return findChild(focusRing, "focusRing")
    }

    function test_aClickShowsNoRingAndTabDoes_data() {
        return [
            { tag: "About tab", component: aboutComponent },
            { tag: "drawn key", component: keyboardComponent },
        ]
    }

    function test_aClickShowsNoRingAndTabDoes(data) {
        const view = createTemporaryObject(data.component, stage)
        verify(view)
        waitForRendering(view)
        let target = view
        let at = null
        if (data.component === aboutComponent) {
            target = findChild(view, "aboutTab1")
            at = Qt.point(target.width / 2, target.height / 2)
            mouseClick(target, at.x, at.y)
        } else {
            const canvas = findChild(view, "keyboardCanvas")
            const key = canvas.keyRect(30)
            verify(key.width > 0, "no key to click")
            mouseClick(canvas, key.x + key.width / 2, key.y + key.height / 2)
        }
        tryVerify(() => target.activeFocus, 2000, "the click gave " + data.tag + " no focus")
        waitForRendering(view)
        verify(ring(), "no focus ring")
        verify(!ring().visible, "a click on the " + data.tag + " rings it")

        elsewhere.forceActiveFocus(Qt.TabFocusReason)
        target.forceActiveFocus(Qt.TabFocusReason)
        tryVerify(() => ring().visible, 2000, "the " + data.tag + " reached by Tab shows no ring")
    }
}
}
