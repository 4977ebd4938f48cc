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

        // A click on the footer's Continue moves on; the next step leaves the
        // focus on that button as the click gave it: a click shows no ring.
        // The keyboard's Tab still shows it there.
        function test_aClickOnContinueShowsNoRingOnTheNextStep_data() {
            return [
                { tag: "try it: Continue", step: "tryIt" },
                { tag: "make it yours: Continue", step: "makeItYours" },
            ]
        }

        function test_aClickOnContinueShowsNoRingOnTheNextStep(data) {
            viewContext.state.onboardingStep = data.step
            viewContext.state.keyAccess = "granted"
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, data.step)
            const button = findChild(view, "primaryButton")
            mouseClick(button)
            tryVerify(() => view.steps.step !== data.step, 2000, "the click moved on")
            const next = view.steps.step
            waitForRendering(view)
            verifyFocusOnAControl(view, next)
            compare(stage.Window.activeFocusItem, button, next + ": the focus is on " + stage.Window.activeFocusItem)
            verify(focusRing.target !== button, next + ": the clicked Continue is ringed")
            verify(!findChild(focusRing, "focusRing").visible, next + ": a ring is drawn")
            // Return is still the step's default action (the last step's
            // closes the window: not here).
            if (next === "finish")
                return
            keyClick(Qt.Key_Return)
            tryVerify(() => view.steps.step !== next, 2000, "Return did not go on from " + next)
        }

        // Make it yours: a click on one of its links opens the settings and
        // leaves the focus where it was, so Return (as the step's hint says)
        // goes on instead of opening the settings again.
        function test_aClickOnALinkLeavesReturnToContinue_data() {
            return [
                { tag: "a sound for any key", link: "Choose a sound for any key…" },
                { tag: "record your own", link: "Record your own sound…" },
            ]
        }

        function test_aClickOnALinkLeavesReturnToContinue(data) {
            viewContext.state.onboardingStep = "makeItYours"
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, "makeItYours")
            const link = findLink(view, data.link)
            verify(link, "no link " + data.link)
            let opened = 0
            link.clicked.connect(() => { opened += 1 })
            mouseClick(link)
            compare(opened, 1, "the click did not open it")
            verify(!link.activeFocus, "the click gave the link the focus")
            keyClick(Qt.Key_Return)
            tryVerify(() => view.steps.step !== "makeItYours", 2000, "Return did not go on")
            compare(opened, 1, "Return opened the link's window again")
        }

        function findLink(item, text) {
            if (item.Accessible.role === Accessible.Link && item.text === text)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findLink(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function clickCards_data() {
            return [
                { tag: "welcome: a switch card", step: "welcome" },
                { tag: "make it yours: a fun-pack card", step: "makeItYours" },
            ]
        }

        function test_enterAfterClickingACardGoesOn_data() { return clickCards_data() }

        // "Click one, then press Enter": the click chooses the card and Enter
        // is the step's default action, never a second click on the card.
        function test_enterAfterClickingACardGoesOn(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, data.step)
            const card = cards(view, []).filter(card => !card.selected)[0]
            verify(card, "a card to choose")
            const name = card.packName
            mouseClick(card)
            tryVerify(() => card.selected, 2000, name + " chosen by the click")
            keyClick(Qt.Key_Enter)
            tryVerify(() => view.steps.step !== data.step, 2000, "Enter went on from " + data.step)
            verify(chosenAfterGoingBack(view, data.step, name), "Enter took " + name + " off again")
        }

        // Back on `step` (the page is made again): whether the card `name` is chosen.
        function chosenAfterGoingBack(view, step, name) {
            while (view.steps.step !== step)
                view.steps.advance(-1)
            let card = null
            tryVerify(() => (card = cards(view, []).filter(c => c.packName === name)[0]) !== undefined)
            return card.selected
        }

        function test_keysOnATabbedCard_data() {
            return [
                { tag: "welcome: Space chooses", step: "welcome", key: Qt.Key_Space, chooses: true, goesOn: false },
                { tag: "welcome: Return goes on", step: "welcome", key: Qt.Key_Return, chooses: false, goesOn: true },
                { tag: "make it yours: Space chooses", step: "makeItYours", key: Qt.Key_Space, chooses: true, goesOn: false },
                { tag: "make it yours: Return goes on", step: "makeItYours", key: Qt.Key_Return, chooses: false, goesOn: true },
            ]
        }

        // A card reached with Tab is chosen with Space; Return is the step's
        // default action there too, as the hint ("then press Enter") says.
        function test_keysOnATabbedCard(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, data.step)
            const card = cards(view, []).filter(card => !card.selected)[0]
            verify(card, "a card to choose")
            const name = card.packName
            card.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            if (data.goesOn)
                tryVerify(() => view.steps.step !== data.step, 2000, "went on from " + data.step)
            else
                tryVerify(() => card.selected, 2000, name + " chosen")
            compare(view.steps.step !== data.step, data.goesOn, "went on: " + view.steps.step)
            compare(chosenAfterGoingBack(view, data.step, name), data.chooses, name + " chosen")
        }

        // A click on a card leaves the focus, and its ring, where they were.
        function test_aClickOnACardKeepsTheFocus() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, "welcome")
            const before = stage.Window.activeFocusItem
            const card = cards(view, []).filter(card => !card.selected)[0]
            mouseClick(card)
            tryVerify(() => card.selected)
            compare(stage.Window.activeFocusItem, before)
            compare(focusRing.target, before)
        }

        function returnOnButtons_data() {
            return [
                { tag: "welcome: Continue", step: "welcome", button: "primaryButton", to: "next" },
                { tag: "try it: Continue", step: "tryIt", button: "primaryButton", to: "next" },
                { tag: "make it yours: Continue", step: "makeItYours", button: "primaryButton", to: "next" },
                { tag: "make it yours: Skip", step: "makeItYours", button: "secondaryButton", to: "next" },
                { tag: "make it yours: Back", step: "makeItYours", button: "backButton", to: "back" },
                { tag: "finish: Back", step: "finish", button: "backButton", to: "back" },
            ]
        }

        function test_returnPressesTheFocusedButton_data() { return returnOnButtons_data() }

        // Return presses the footer button that has the focus, the default
        // button included (on Try it too, where the field keeps its own Return).
        function test_returnPressesTheFocusedButton(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            verifyFocusOnAControl(view, data.step)
            const steps = ["welcome", "permission", "tryIt", "makeItYours", "finish"]
            const at = steps.indexOf(data.step)
            const button = findChild(view, data.button)
            verify(button.visible && button.enabled, data.button + " is there")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            const expected = data.to === "next" ? steps.slice(at + 1) : steps.slice(0, at)
            tryVerify(() => view.steps.step !== data.step, 2000, "Return on " + button.text + " did nothing")
            verify(expected.indexOf(view.steps.step) >= 0, "Return on " + button.text + " went to " + view.steps.step)
            if (data.to === "back")
                verify(view.steps.step !== steps[at + 1], "not the default action")
        }

        // Try it's field keeps Return for the typing; the step stays.
        function test_returnInTryItsFieldTypes() {
            viewContext.state.onboardingStep = "tryIt"
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            tryVerify(() => stage.Window.activeFocusItem && stage.Window.activeFocusItem.placeholderText === "Start typing…")
            const field = stage.Window.activeFocusItem
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_B)
            compare(field.text, "a\nb")
            compare(view.steps.step, "tryIt")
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
