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

    // The window's ring, as the first-run window has one.
    FocusRing { id: focusRing }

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
    
        function cards(item, out) {
            if (item.packName !== undefined && item.selected !== undefined && item.visible)
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                cards(item.children[i], out)
            return out
        }

        // The window opens with the focus on "Continue", and it shows.
        function test_placedFocusIsRinged() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, "welcome")
            const item = stage.Window.activeFocusItem
            compare(item.objectName, "primaryButton")
            tryVerify(() => focusRing.target === item, 2000, "the ring is on " + focusRing.target)
            verify(findChild(focusRing, "focusRing").visible)
        }

        function test_returnOnAFocusedCardChoosesIt_data() {
            return [
                { tag: "welcome: a switch card", step: "welcome" },
                { tag: "make it yours: a fun-pack card", step: "makeItYours" },
            ]
        }

        // A focused card's own Return comes before the window's default
        // action: it chooses the card and the step stays.
        function test_returnOnAFocusedCardChoosesIt(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, data.step)
            const unchosen = cards(view, []).filter(card => !card.selected)
            verify(unchosen.length > 0, "a card to choose")
            const card = unchosen[0]
            card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryVerify(() => card.selected, 2000, card.packName + " chosen by Return")
            compare(view.steps.step, data.step, "Return went on to the next step")
            compare(stage.Window.activeFocusItem, card)
            if (data.step === "makeItYours") {
                // Enter takes the pack off again.
                keyClick(Qt.Key_Enter)
                tryVerify(() => !card.selected)
                compare(view.steps.step, data.step)
            }
        }

        function colourDistance(a, b) {
            return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
        }

        // A focused card and a chosen card do not look alike: the ring is not
        // drawn in the chosen card's border colour.
        function test_focusDoesNotLookLikeTheChoice() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            const all = cards(view, [])
            const chosen = all.filter(card => card.selected)
            const other = all.filter(card => !card.selected)
            compare(chosen.length, 1)
            verify(other.length > 0)
            other[0].forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => focusRing.target === other[0])
            waitForRendering(stage)
            const image = grabImage(stage)
            const ring = findChild(focusRing, "focusRing")
            // The ring's pixel across its left edge, the chosen card's inside its border.
            const ringAt = ring.mapToItem(stage, 0, ring.height / 2)
            let ringColour = null
            for (let d = -2; d <= 3; ++d) {
                const c = image.pixel(Math.round(ringAt.x + d), Math.round(ringAt.y))
                if (!ringColour || colourDistance(c, Theme.focusRing) < colourDistance(ringColour, Theme.focusRing))
                    ringColour = c
            }
            verify(colourDistance(ringColour, Theme.focusRing) < 0.3, "no ring drawn: " + ringColour)
            const borderAt = chosen[0].mapToItem(stage, 1, chosen[0].height / 2)
            const borderColour = image.pixel(Math.round(borderAt.x), Math.round(borderAt.y))
            verify(colourDistance(ringColour, borderColour) > 0.6,
                   "focus " + ringColour + " and choice " + borderColour + " look alike")
        }
    }
}
