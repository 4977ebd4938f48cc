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

        function test_fullHeightDoesNotScroll() {
            const view = createTemporaryObject(viewComponent, stage, { width: 680, height: 560 })
            const area = findChild(view, "pageArea")
            waitForRendering(view)
            compare(area.contentHeight, area.height)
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
                const left = symbol.mapToItem(view, 0, 0).x
                const right = text.mapToItem(view, text.contentWidth, 0).x
                const page = area.contentItem.children[0]
                const middle = page.mapToItem(view, page.width / 2, 0).x
                verify(Math.abs((left + right) / 2 - middle) <= 2,
                       data.tag + ": the status spans " + left + " to " + right + ", the page's middle is " + middle)
            }
        }
    }
}
