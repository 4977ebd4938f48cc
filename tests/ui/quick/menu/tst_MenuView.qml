import QtQuick
import QtTest
import Tacta.Design
import Tacta.Menu

Item {
    id: stage
    width: 400
    height: 700

    TestCase {
        name: "MenuView"
        when: windowShown

        Component {
            id: spyComponent
            SignalSpy {}
        }
        Component {
            id: viewComponent
            MenuView { app: viewContext; animatePages: false }
        }

        function init() {
            viewContext.state.isEnabled = true
            viewContext.state.volume = 0.7
        }

        function test_volumePercent_data() {
            return [
                { tag: "zero", volume: 0, text: "0%" },
                { tag: "half up", volume: 0.125, text: "13%" },
                { tag: "seventy", volume: 0.7, text: "70%" },
            ]
        }

        function test_volumePercent(data) {
            const view = createTemporaryObject(viewComponent, stage)
            viewContext.state.volume = data.volume
            compare(findChild(view, "volumePercent").text, data.text)
        }

        function test_statusLineFollowsTheSwitch() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            const sound = findChild(view, "soundSwitch")
            compare(findChild(view, "statusLine").text, "Sound on")
            mouseClick(sound)
            compare(viewContext.state.isEnabled, false)
            verify(findChild(view, "statusLine").text.startsWith("Sound off"))
            viewContext.state.isEnabled = true
            viewContext.state.volume = 0
            compare(findChild(view, "statusLine").text, "Volume is at 0%")
        }

        function test_subPagesAndBack() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            mouseClick(findChild(view, "profileRow"))
            compare(view.menu.page, "profiles")
            waitForRendering(view)
            tryCompare(findChild(view, "backRow"), "activeFocus", true)
            compare(findChild(view, "backRow").visualFocus, false, "opened by a click: no ring")
            mouseClick(findChild(view, "backRow"))
            compare(view.menu.page, "main")
            const row = findChild(view, "switchRow")
            row.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(view.menu.page, "switches")
        }

        function test_escapeLeavesASubPageAndFocusFollowsThePage_data() {
            return [
                { tag: "profiles", row: "profileRow", page: "profiles" },
                { tag: "switches", row: "switchRow", page: "switches" },
            ]
        }

        function test_escapeLeavesASubPageAndFocusFollowsThePage(data) {
            const view = createTemporaryObject(viewComponent, stage)
            const dismissed = createTemporaryObject(spyComponent, stage, { target: view, signalName: "dismissRequested" })
            waitForRendering(view)
            const row = findChild(view, data.row)
            row.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(view.menu.page, data.page)
            tryVerify(() => findChild(view, "backRow") !== null)
            tryCompare(findChild(view, "backRow"), "activeFocus", true)
            verify(findChild(view, "backRow").visualFocus, "opened by a key: the focus shows")

            keyClick(Qt.Key_Escape)
            compare(view.menu.page, "main", "Escape goes back to the main page")
            compare(dismissed.count, 0, "and does not close the window")
            tryCompare(findChild(view, data.row), "activeFocus", true)
            verify(findChild(view, data.row).visualFocus, "back by a key: the focus shows")

            keyClick(Qt.Key_Escape)
            compare(dismissed.count, 1, "on the main page Escape asks to close")
        }

        function test_theActiveProfileIsTheCheckedChoice() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            mouseClick(findChild(view, "profileRow"))
            tryVerify(() => findChild(view, "profileChoice") !== null)
            const choices = []
            const siblings = findChild(view, "profileChoice").parent.children
            for (let i = 0; i < siblings.length; ++i)
                if (siblings[i].objectName === "profileChoice")
                    choices.push(siblings[i])
            verify(choices.length > 0)
            const checked = choices.filter(c => c.checked)
            compare(checked.length, 1, "one profile is checked")
            compare(checked[0].Accessible.role, Accessible.RadioButton)
            // A click on the checked one keeps it checked (no toggle off).
            mouseClick(checked[0])
            compare(checked[0].checked, true)
            // Choosing another moves the check; the first one lets go.
            if (choices.length > 1) {
                const other = choices.find(c => !c.checked)
                mouseClick(other)
                tryCompare(other, "checked", true)
                compare(choices.filter(c => c.checked).length, 1)
            }
        }

        // Closed, the More menu gives the focus back to its button as the
        // button had it: from the keys ringed, from a click not.
        function test_closingMoreGivesTheFocusBack_data() {
            return [
                { tag: "opened by key, Escape", byKey: true, close: "escape" },
                { tag: "opened by a click, Escape", byKey: false, close: "escape" },
                { tag: "opened by a click, second click", byKey: false, close: "click" },
            ]
        }

        function test_closingMoreGivesTheFocusBack(data) {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            const more = findChild(view, "moreButton")
            if (data.byKey) {
                more.forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
            } else {
                mouseClick(more)
            }
            const menu = findChild(view, "moreMenu")
            tryCompare(menu, "opened", true)
            compare(menu.title, "More")
            if (data.close === "escape")
                keyClick(Qt.Key_Escape)
            else
                mouseClick(more)
            tryCompare(menu, "visible", false)
            tryCompare(more, "activeFocus", true)
            compare(more.focusReason === Qt.MouseFocusReason, !data.byKey, "the button's focus reason")
        }

        function test_noPermissionWarningWhileKeysAreHeard() {
            const view = createTemporaryObject(viewComponent, stage)
            compare(viewContext.state.hasAccessibility, true)
            compare(findChild(view, "permissionWarning").visible, false)
        }

        function test_volumeSliderReportsItsRange() {
            const view = createTemporaryObject(viewComponent, stage)
            const slider = findChild(view, "volumeSlider")
            compare(slider.Accessible.role, Accessible.Slider)
            compare(slider.minimumValue, 0)
            compare(slider.maximumValue, 1)
        }

        // Drawn focus rings in the view: visible rectangles with a border in
        // the ring colour.
        function focusDrawings(item, found) {
            if (!item.visible)
                return found
            if (item.border !== undefined && item.border.width > 0
                    && Qt.colorEqual(item.border.color, Theme.focusRing))
                found.push(item)
            for (let i = 0; i < item.children.length; ++i)
                focusDrawings(item.children[i], found)
            return found
        }

        function test_tabShowsOneRingOnEveryStop_data() {
            return [
                { tag: "main", row: "" },
                { tag: "profiles", row: "profileRow" },
                { tag: "switches", row: "switchRow" },
            ]
        }

        // Every Tab stop of a page shows exactly one ring, around the stop and
        // inside the window.
        function test_tabShowsOneRingOnEveryStop(data) {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            if (data.row !== "") {
                findChild(view, data.row).forceActiveFocus(Qt.TabFocusReason)
                keyClick(Qt.Key_Space)
                tryCompare(findChild(view, "backRow"), "activeFocus", true)
            } else {
                view.forceActiveFocus()
                keyClick(Qt.Key_Tab)
            }
            const ring = findChild(view, "focusRing")
            verify(ring, "no focus ring")
            const first = view.Window.activeFocusItem
            let stops = 0
            do {
                const item = view.Window.activeFocusItem
                verify(item, "nothing has the focus after " + stops + " Tabs")
                const target = ring.parent.parent.target  // the ring sits in the clip of the overlay
                verify(target, "no ring on " + item)
                tryVerify(() => ring.visible)
                waitForRendering(view)
                const r = target.mapToItem(ring.parent, 0, 0, target.width, target.height)
                const where = (target.Accessible.name || target) + ": "
                verify(ring.x <= Math.max(r.x, 0) + 0.5 && ring.y <= Math.max(r.y, 0) + 0.5
                       && ring.x + ring.width >= Math.min(r.x + r.width, ring.parent.width) - 0.5
                       && ring.y + ring.height >= Math.min(r.y + r.height, ring.parent.height) - 0.5,
                       where + "the ring does not surround it")
                verify(ring.x >= 0 && ring.x + ring.width <= ring.parent.width + 0.5, where + "the ring leaves the window")
                // The ring lies over the window's popups, outside the view.
                compare(focusDrawings(view.Window.window.contentItem, []).length, 1, where + "one ring only")
                keyClick(Qt.Key_Tab)
                ++stops
            } while (view.Window.activeFocusItem !== first && stops < 80)
            verify(stops > 2 && stops < 80, stops + " Tab stops")
        }
    }
}
