import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Onboarding

// Focus in the first-run window: each new step puts it on a control of the
// window that is on screen, never on a page that went away or on nothing,
// and Tab shows where it is.
Item {
    id: stage
    width: 700
    height: 600

    TestCase {
        name: "OnboardingFocus"
        when: windowShown

        Component {
            id: viewComponent
            OnboardingView {
                app: viewContext
                animated: false
                width: 680
                height: 560
            }
        }

        function init() {
            viewContext.state.onboardingStep = "welcome"
            viewContext.state.isEnabled = true
        }

        function isInside(item, root) {
            for (let p = item; p; p = p.parent)
                if (p === root)
                    return true
            return false
        }

        function shown(item) {
            for (let p = item; p; p = p.parent)
                if (!p.visible)
                    return false
            return true
        }

        // A control the user can act on, on screen and inside the view.
        function isControl(item) {
            return item.activeFocusOnTab || item.focusPolicy !== undefined && item.focusPolicy !== Qt.NoFocus
        }

        function verifyFocusOnAControl(view, step) {
            // The focus settles within a moment of the page coming in.
            tryVerify(() => stage.Window.activeFocusItem !== null && isControl(stage.Window.activeFocusItem),
                      5000, step + ": a control has the focus, not " + stage.Window.activeFocusItem)
            const item = stage.Window.activeFocusItem
            verify(item !== view, step + ": not the pane itself")
            verify(isInside(item, view), step + ": inside the window's content")
            verify(shown(item), step + ": on screen, not on a page that went away")
        }

        function test_everyStepPutsTheFocusOnAControl() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            const seen = []
            for (let i = 0; i < 8 && seen.indexOf(view.steps.step) < 0; ++i) {
                const step = view.steps.step
                seen.push(step)
                verifyFocusOnAControl(view, step)
                if (step === "tryIt")
                    compare(stage.Window.activeFocusItem.placeholderText, "Start typing…", "typing goes to the field")
                else if (view.steps.primaryText !== "")
                    compare(stage.Window.activeFocusItem.objectName, "primaryButton", step)
                if (view.steps.primaryText === "Start typing")
                    break
                view.steps.primary()
                tryVerify(() => view.steps.step !== step, 5000, "moved on from " + step)
            }
            verify(seen.indexOf("finish") >= 0, "reached the last step: " + seen)

            // Back to the step before: the focus follows again.
            findChild(view, "backButton").clicked()
            tryVerify(() => view.steps.step !== "finish")
            verifyFocusOnAControl(view, view.steps.step)
        }

        function test_tabShowsTheFocusOnTheWelcomeCards() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, "welcome")
            // Walk the tab chain once round: every stop is on screen and shows it.
            const first = stage.Window.activeFocusItem
            let cards = 0
            for (let i = 0; i < 30; ++i) {
                keyClick(Qt.Key_Tab)
                const item = stage.Window.activeFocusItem
                verify(shown(item), "tab stop " + i + " is on screen: " + item)
                if (item.visualFocus !== undefined)
                    verify(item.visualFocus, "tab stop " + i + " shows its focus: " + item)
                if (item.Accessible.role === Accessible.RadioButton)
                    ++cards
                if (item === first)
                    break
            }
            verify(cards > 1, "the switch cards are tab stops")
        }
    }
}
