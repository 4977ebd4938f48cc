import QtQuick
import QtTest
import Tacta.Design
import Tacta.Keyboard

// Drawn keys move: down and up on a spring, lifted under the pointer.
Item {
    id: stage
    width: 900
    height: 400

TestCase {
    name: "KeyboardMotion"
    when: windowShown

    Component {
        id: viewComponent
        KeyboardView { width: 800 }
    }
    Component {
        id: pageComponent
        KeyboardPage {
            width: 1000
            height: 720
            app: viewContext
        }
    }

    function test_pressReachesDownAndBack() {
        const view = createTemporaryObject(viewComponent, stage)
        const canvas = findChild(view, "keyboardCanvas")
        view.pressed = [36]
        const start = canvas.pressAmount(36)
        verify(start < 0.5, start)
        tryVerify(() => canvas.pressAmount(36) > 0.5)
        tryVerify(() => Math.abs(canvas.pressAmount(36) - 1) < 1e-9, 5000, "rests fully down")
        view.pressed = []
        compare(canvas.pressAmount(36), 1, "lets go from where it is")
        tryVerify(() => canvas.pressAmount(36) < 0.5)
        tryVerify(() => canvas.pressAmount(36) === 0, 5000, "rests up")
    }

    function test_hoverLiftsTheKeyUnderThePointer() {
        const view = createTemporaryObject(viewComponent, stage)
        const canvas = findChild(view, "keyboardCanvas")
        waitForRendering(view)
        const r = canvas.keyRect(0)
        mouseMove(canvas, 2, 2)
        mouseMove(canvas, r.x + r.width / 2, r.y + r.height / 2)
        tryCompare(canvas, "hoveredCode", 0)
        verify(canvas.hoverAmount(0) < 1, canvas.hoverAmount(0))
        tryVerify(() => canvas.hoverAmount(0) > 0 && canvas.hoverAmount(0) < 1, 5000, "part way up")
        tryVerify(() => canvas.hoverAmount(0) === 1, 5000, "lifted")
        mouseMove(canvas, 2, 2)
        tryVerify(() => canvas.hoverAmount(0) === 0, 5000, "back down")
    }

    function test_aClickFlashesTheKeyDownAndUp() {
        const page = createTemporaryObject(pageComponent, stage)
        const canvas = findChild(page, "keyboardCanvas")
        verify(canvas)
        waitForRendering(page)
        page.model.tap(12, false)
        verify(page.model.pressed.codes.indexOf(12) >= 0)
        tryVerify(() => canvas.pressAmount(12) > 0.3, 5000, "goes down")
        // The model lets go after 0.14 s; the key springs back up.
        tryVerify(() => page.model.pressed.codes.length === 0)
        tryVerify(() => canvas.pressAmount(12) === 0, 5000, "comes back up")
    }
}
}
