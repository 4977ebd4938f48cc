import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Settings
import Tacta.Stats

// The Stats page as the user meets it: arriving from another page shows no
// chart value nor a ring on the chart, and the reset question stands in
// line with its buttons, the confirming one a filled red button.
Item {
    id: stage
    width: 1060
    height: 700

TestCase {
    name: "StatsPageLooks"
    when: windowShown

    Component {
        id: viewComponent
        SettingsView {
            app: viewContext
        }
    }
    Component {
        id: pageComponent
        StatsPage { width: 880; height: 680; app: viewContext }
    }

    function chartOf(item) {
        return findChild(item, "dayChart")
    }

    function test_arrivingFromAnotherPageShowsNoChartValue() {
        viewContext.state.settingsTab = "sounds"
        const view = createTemporaryObject(viewComponent, stage, { width: stage.width, height: stage.height })
        const loader = findChild(view, "pageLoader")
        tryVerify(() => loader.item !== null && loader.item.width > 0)
        waitForRendering(view)
        // A control of the old page holds the focus, as after a click on it.
        const button = findChild(loader.item, "previewSwitch")
        mouseClick(button)
        verify(button.activeFocus)
        viewContext.state.settingsTab = "stats"
        tryVerify(() => loader.item !== null && chartOf(loader.item) !== null)
        waitForRendering(view)
        const chart = chartOf(loader.item)
        compare(chart.current, -1, "a bar's value shows")
        const ring = findChild(view, "focusRing")
        const item = view.Window.activeFocusItem
        verify(!(ring.visible && item === chart), "the chart is ringed")
        // Tab still reaches it and shows today's value.
        findChild(loader.item, "exportButton").forceActiveFocus(Qt.TabFocusReason)
        chart.forceActiveFocus(Qt.BacktabFocusReason)
        compare(chart.current, chart.bars.length - 1)
        tryVerify(() => ring.visible)
    }

    function test_resetQuestionStandsInLineWithItsButtons() {
        const page = createTemporaryObject(pageComponent, stage)
        waitForRendering(page)
        mouseClick(findChild(page, "askResetButton"))
        const question = findChild(page, "resetQuestion")
        const confirm = findChild(page, "confirmResetButton")
        tryVerify(() => question.visible && confirm.visible)
        waitForRendering(page)
        const middle = item => item.mapToItem(page, 0, item.height / 2).y
        // The text's own lines, not just its box, centred on the button's.
        const textMiddle = question.mapToItem(page, 0, (question.height - question.contentHeight) / 2 + question.contentHeight / 2).y
        verify(Math.abs(textMiddle - middle(confirm)) <= 1, "the question's middle " + textMiddle + ", the button's " + middle(confirm))
        // A filled red button with white text.
        verify(Qt.colorEqual(confirm.background.color, Theme.red), "the button is " + confirm.background.color)
        verify(Qt.colorEqual(confirm.contentItem.color, Theme.white), "its text is " + confirm.contentItem.color)
    }
}
}
