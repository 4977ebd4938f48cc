import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Onboarding

// Where the first-run window's controls sit: reachable where the screen
// leaves the window less than its height, and placed as the pages draw them.
Item {
    id: stage
    width: 700
    height: 600

    TestCase {
        name: "OnboardingLayout"
        when: windowShown

        Component {
            id: viewComponent
            OnboardingView {
                app: viewContext
                animated: false
                alwaysOfferInstall: true
            }
        }
        Component {
            id: pillComponent
            KindPill {}
        }

        function init() {
            viewContext.state.onboardingStep = "welcome"
            viewContext.state.isEnabled = true
            viewContext.state.keyAccess = "granted"
        }

        function bottomOf(item, view) {
            return item.mapToItem(view, 0, item.height).y
        }

        // The page's lowest drawn item (spacers hold nothing).
        function lowestItem(page) {
            let lowest = null
            for (let i = 0; i < page.children.length; ++i) {
                const child = page.children[i]
                if (!child.visible || child.height <= 0 || child.children.length === 0 && child.implicitHeight === 0)
                    continue
                if (!lowest || child.y + child.height > lowest.y + lowest.height)
                    lowest = child
            }
            return lowest
        }

        function test_lowWindowKeepsTheButtonsAndScrollsThePage_data() {
            return [
                { tag: "install", step: "install" },
                { tag: "welcome", step: "welcome" },
                { tag: "permission", step: "permission" },
                { tag: "tryIt", step: "tryIt" },
                { tag: "makeItYours", step: "makeItYours" },
                { tag: "finish", step: "finish" },
            ]
        }

        // 560 high does not fit an 800 x 500 screen (a title bar, a panel).
        function test_lowWindowKeepsTheButtonsAndScrollsThePage(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: 420 })
            verify(view)
            const area = findChild(view, "pageArea")
            tryVerify(() => area.contentItem.children.length > 0)
            waitForRendering(view)
            const primary = findChild(view, "primaryButton")
            const secondary = findChild(view, "secondaryButton")
            const button = primary.visible ? primary : secondary
            verify(bottomOf(button, view) <= view.height, data.step + ": the footer's button ends at " + bottomOf(button, view))
            // Scrolled to its end, the page's last item shows whole.
            area.contentY = Math.max(0, area.contentHeight - area.height)
            waitForRendering(view)
            const page = area.contentItem.children[0].item
            verify(page, data.step + ": a page")
            const last = lowestItem(page)
            verify(last, data.step + ": the page draws something")
            const lastBottom = last.mapToItem(area, 0, last.height).y
            verify(lastBottom <= area.height + 0.5, data.step + ": its last item ends at " + lastBottom + " of " + area.height)
        }

        // On a low screen a step scrolled down (Tab into Try it's drawn
        // keyboard) does not leave the next step scrolled: each opens at its top.
        function test_eachStepOpensAtItsTop_data() {
            return [
                { tag: "try it, then make it yours", step: "tryIt" },
                { tag: "make it yours, then done", step: "makeItYours" },
            ]
        }

        function test_eachStepOpensAtItsTop(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: 360 })
            verify(view)
            const area = findChild(view, "pageArea")
            tryVerify(() => area.contentItem.children.length > 0)
            waitForRendering(view)
            verify(area.contentHeight > area.height, data.step + ": the page does not scroll at this height")
            area.contentY = area.contentHeight - area.height
            waitForRendering(view)
            view.steps.primary()
            tryVerify(() => view.steps.step !== data.step, 2000, "moved on from " + data.step)
            waitForRendering(view)
            compare(area.contentY, 0, view.steps.step + " opened scrolled by " + area.contentY)
        }

        function test_fullHeightDoesNotScroll() {
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: 560 })
            const area = findChild(view, "pageArea")
            waitForRendering(view)
            compare(area.contentHeight, area.height)
        }

        function firstSize_data() {
            return [
                { tag: "install", step: "install", shownAs: "", soundOn: true },
                { tag: "welcome", step: "welcome", shownAs: "", soundOn: true },
                { tag: "permission", step: "permission", shownAs: "", soundOn: true, helper: true, access: "notAllowed" },
                { tag: "permission waiting", step: "permission", shownAs: "waiting", soundOn: true, helper: true, access: "notAllowed" },
                { tag: "permission slow", step: "permission", shownAs: "slow", soundOn: true, helper: true, access: "notAllowed" },
                // Without the helpers (a portable copy) the page shows the commands
                // to run, two boxes of them, and the help text in full.
                { tag: "permission, commands", step: "permission", shownAs: "", soundOn: true, helper: false, access: "notAllowed" },
                { tag: "try it", step: "tryIt", shownAs: "", soundOn: true },
                { tag: "try it, sound off", step: "tryIt", shownAs: "", soundOn: false },
                { tag: "make it yours", step: "makeItYours", shownAs: "", soundOn: true },
                { tag: "finish", step: "finish", shownAs: "", soundOn: true },
            ]
        }

        function test_everyPageFitsTheFirstSize_data() { return firstSize_data() }

        // At the window's own size every page shows all it holds: nothing to
        // scroll to, and no item of the page drawn over another.
        function test_everyPageFitsTheFirstSize(data) {
            viewContext.state.onboardingStep = data.step
            viewContext.state.isEnabled = data.soundOn
            viewContext.state.keyAccess = data.access || "granted"
            const view = createTemporaryObject(viewComponent, stage, { permissionShownAs: data.shownAs,
                                                                        accessHelperInstalled: data.helper })
            compare(view.width, 680)
            compare(view.height, 560)
            const area = findChild(view, "pageArea")
            tryVerify(() => area.contentItem.children.length > 0 && area.contentItem.children[0].item)
            waitForRendering(view)
            const page = area.contentItem.children[0].item
            verify(area.contentHeight <= area.height + 0.5,
                   data.tag + ": the page needs " + area.contentHeight + " of " + area.height)
            const shown = []
            for (let i = 0; i < page.children.length; ++i) {
                const child = page.children[i]
                if (child.visible && child.height > 0 && (child.children.length > 0 || child.implicitHeight > 0))
                    shown.push(child)
            }
            shown.sort((a, b) => a.y - b.y)
            for (let i = 0; i < shown.length; ++i) {
                const bottom = shown[i].mapToItem(area, 0, shown[i].height).y
                verify(bottom <= area.height + 0.5, data.tag + ": " + shown[i] + " ends at " + bottom + " of " + area.height)
                if (i > 0)
                    verify(shown[i].y >= shown[i - 1].y + shown[i - 1].height - 0.5,
                           data.tag + ": " + shown[i] + " is drawn over " + shown[i - 1])
            }
        }

        // Where the page is taller than its room, a scroll bar says so at once.
        function test_aPageThatMustScrollShowsItsScrollBar_data() {
            return [
                { tag: "680 x 560", height: 560, scrolls: false },
                { tag: "680 x 420", height: 420, scrolls: true },
            ]
        }

        function test_aPageThatMustScrollShowsItsScrollBar(data) {
            viewContext.state.onboardingStep = "tryIt"
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: data.height })
            const area = findChild(view, "pageArea")
            tryVerify(() => area.contentItem.children.length > 0)
            waitForRendering(view)
            compare(area.contentHeight > area.height + 0.5, data.scrolls, "the page scrolls")
            const bar = area.ScrollBar.vertical
            compare(bar.visible && bar.opacity > 0 && bar.size < 1, data.scrolls, "the scroll bar shows")
        }

        // Typing past the field's three lines scrolls inside it: its frame
        // stays in its place, under the header and clear of it, and nothing
        // of the text is drawn above the frame.
        function test_longTypingStaysInsideTheField() {
            viewContext.state.onboardingStep = "tryIt"
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: 560 })
            const area = findChild(view, "pageArea")
            tryVerify(() => stage.Window.activeFocusItem && stage.Window.activeFocusItem.placeholderText === "Start typing…")
            waitForRendering(view)
            const field = stage.Window.activeFocusItem
            const page = area.contentItem.children[0].item
            let header = null
            for (let i = 0; i < page.children.length; ++i)
                if (page.children[i].subtitle !== undefined)
                    header = page.children[i]
            verify(header, "the step header")
            // Four lines: the field is as tall as it grows.
            keyClick(Qt.Key_W)
            for (let line = 1; line < 4; ++line) {
                keyClick(Qt.Key_Return)
                keyClick(Qt.Key_W)
            }
            waitForRendering(view)
            const top = header.mapToItem(stage, 0, 0)
            const headerBottom = top.y + header.height
            const before = grabImage(stage)
            for (let line = 0; line < 6; ++line) {
                keyClick(Qt.Key_Return)
                keyClick(Qt.Key_W)
            }
            waitForRendering(view)
            verify(field.text.split("\n").length > 3)
            compare(header.mapToItem(stage, 0, 0).y, top.y, "the header stays in its place")
            // Nothing of the field lies above the header's bottom edge.
            let shownTop = field.mapToItem(stage, 0, 0).y
            for (let p = field.parent; p && p !== page; p = p.parent)
                if (p.clip)
                    shownTop = Math.max(shownTop, p.mapToItem(stage, 0, 0).y)
            verify(shownTop >= headerBottom - 0.5, "the field is drawn from " + shownTop + ", the header ends at " + headerBottom)
            const after = grabImage(stage)
            let changed = 0
            for (let y = Math.ceil(top.y); y < headerBottom; y += 2)
                for (let x = Math.ceil(top.x); x < top.x + header.width; x += 2)
                    if (!Qt.colorEqual(before.pixel(x, y), after.pixel(x, y)))
                        ++changed
            compare(changed, 0, "pixels of the header drawn over by the field")
            compare(view.steps.step, "tryIt")
        }

        function test_finishSwitchSitsAtTheCardsTrailingEdge() {
            viewContext.state.onboardingStep = "finish"
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: 560 })
            const toggle = findChild(view, "launchAtLoginSwitch")
            tryVerify(() => toggle !== null && toggle.width > 0)
            waitForRendering(view)
            // The card: the row's layout's frame.
            let card = toggle.parent
            while (card && card.radius === undefined)
                card = card.parent
            verify(card, "the card")
            const right = toggle.mapToItem(card, toggle.width, 0).x
            // Within the card's padding (8) and the row's margin (6).
            verify(card.width - right <= 16, "the switch ends " + (card.width - right) + " before the card's edge")
        }

        function test_kindPillsDrawTheirTextInTheKindsColour_data() {
            return [
                { tag: "linear", type: "linear", color: Theme.blue },
                { tag: "tactile", type: "tactile", color: Theme.orange },
                { tag: "clicky", type: "clicky", color: Theme.purple },
                { tag: "fun", type: "fun", color: Theme.pink },
            ]
        }

        function test_kindPillsDrawTheirTextInTheKindsColour(data) {
            const pill = createTemporaryObject(pillComponent, stage, { type: data.type })
            const label = pill.children[0]
            compare(label.text, data.type)
            verify(Qt.colorEqual(label.color, data.color), data.type + ": " + label.color + ", not " + data.color)
            compare(label.font.weight, Font.DemiBold)
        }

        function test_statusSymbolSitsBesideItsText_data() {
            return [
                { tag: "try it", step: "tryIt", shownAs: "", centred: true },
                { tag: "permission waiting", step: "permission", shownAs: "waiting", centred: false },
                { tag: "permission slow", step: "permission", shownAs: "slow", centred: false },
            ]
        }

        function test_statusSymbolSitsBesideItsText(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: 560, permissionShownAs: data.shownAs })
            const area = findChild(view, "pageArea")
            tryVerify(() => findChild(area, "noticeText") !== null && findChild(area, "noticeText").visible
                      && findChild(area, "noticeText").text !== "")
            waitForRendering(view)
            const symbol = findChild(area, "noticeSymbol")
            const text = findChild(area, "noticeText")
            const symbolRight = symbol.mapToItem(view, symbol.width, 0).x
            const textLeft = text.mapToItem(view, 0, 0).x
            const gap = textLeft - symbolRight
            verify(gap >= 0 && gap <= 8, data.tag + ": " + gap + " between the symbol and \"" + text.text + "\"")
            // The drawn text ends where its box ends.
            verify(text.width - text.contentWidth <= 1, data.tag + ": the text's box is " + (text.width - text.contentWidth) + " wider than its text")
            if (data.centred) {
                // The status row: the status, then the line on the shortcut.
                const shortcut = findChild(area, "shortcutLine")
                const left = symbol.mapToItem(view, 0, 0).x
                verify(shortcut.width - shortcut.contentWidth <= 1, "the shortcut line's box fits its text")
                const right = shortcut.mapToItem(view, shortcut.width, 0).x
                const page = area.contentItem.children[0]
                const middle = page.mapToItem(view, page.width / 2, 0).x
                verify(Math.abs((left + right) / 2 - middle) <= 2,
                       data.tag + ": the status spans " + left + " to " + right + ", the page's middle is " + middle)
            }
        }
    }
}
