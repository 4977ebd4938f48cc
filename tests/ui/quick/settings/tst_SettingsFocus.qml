import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Settings
import Tacta.Keyboard

// Where the keyboard focus is in the settings window, and that it can be
// seen: on opening, after a page change by a caller or a sidebar click,
// moving with Tab from a clicked control through a page taller than the
// window, and after resetting the statistics.
Item {
    id: stage
    width: 640
    height: 420

TestCase {
    name: "SettingsFocus"
    when: windowShown

    Component {
        id: viewComponent
        SettingsView {
            app: viewContext
        }
    }

    function makeView(tab) {
        viewContext.state.settingsTab = tab
        const view = createTemporaryObject(viewComponent, stage, { width: stage.width, height: stage.height })
        verify(view)
        const loader = findChild(view, "pageLoader")
        tryVerify(() => loader.item !== null && loader.item.width > 0)
        waitForRendering(view)
        return view
    }

    function page(view) {
        return findChild(view, "pageLoader").item
    }

    function isInside(ancestor, item) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    // The focused item: visible, inside the view, whole within the page's
    // visible area when it is on the page.
    function checkFocusShown(view, where) {
        const item = view.Window.activeFocusItem
        verify(item, where + ": nothing has the focus")
        verify(isInside(view, item), where + ": focus outside the view: " + item)
        verify(item.visible && item.width > 0 && item.height > 0, where + ": focus on a hidden item: " + item)
        const p = page(view)
        if (isInside(p, item)) {
            const flick = p.contentItem
            const r = item.mapToItem(flick, 0, 0, item.width, item.height)
            verify(r.y >= -0.5 && r.y + r.height <= flick.height + 0.5,
                   where + ": " + (item.text || item.Accessible.name || item) + " lies outside the visible area ("
                   + Math.round(r.y) + " to " + Math.round(r.y + r.height) + " of " + Math.round(flick.height) + ")")
        }
        return item
    }

    // The ring surrounds the focused control (or a focused list's current row).
    function checkRing(view, item, where) {
        const ring = findChild(view, "focusRing")
        verify(ring, "no focus ring")
        tryVerify(() => ring.visible, 1000, where + ": the ring is hidden")
        const target = item.currentItem ? item.currentItem : item
        // The ring's parent is the part of the window it may show in, which
        // follows a page that scrolls to the focus: map anew each time.
        const around = () => {
            const r = target.mapToItem(ring.parent, 0, 0, target.width, target.height)
            return Math.abs(ring.x - (r.x - 3)) < 1 && Math.abs(ring.y - (r.y - 3)) < 1
                && Math.abs(ring.width - (r.width + 6)) < 1
        }
        tryVerify(around, 1000, where + ": the ring is not around " + (target.text || target))
        verify(ring.border.width >= 2, "the ring is " + ring.border.width + " wide")
    }

    function test_openingFocusesTheSidebarVisibly() {
        const view = makeView("sounds")
        const item = checkFocusShown(view, "opened")
        const sidebar = findChild(view, "sidebar")
        verify(item === sidebar || item === sidebar.currentItem, "focus on " + item)
        checkRing(view, item, "opened")
    }

    function test_pageChangeMovesFocusIntoTheNewPage_data() {
        return [
            { tag: "general", from: "sounds", to: "general" },
            { tag: "keyboard", from: "sounds", to: "keyboard" },
            // The page opens at its top, where this short window shows none of
            // its controls: the focus stays with the sidebar, in sight.
            { tag: "stats", from: "sounds", to: "stats", inSidebar: true },
        ]
    }

    // A control of the old page had the focus (clicked); another caller
    // changes the page: the focus goes to the new page, not to nowhere.
    function test_pageChangeMovesFocusIntoTheNewPage(data) {
        const view = makeView(data.from)
        const model = findChild(page(view), "soundsPageModel")
        const filterButton = findChild(page(view), "previewSwitch")
        verify(filterButton)
        mouseClick(filterButton)
        verify(filterButton.activeFocus, "a click focuses the button")
        viewContext.state.settingsTab = data.to
        tryVerify(() => findChild(view, "pageLoader").item !== null && findChild(page(view), "soundsPageModel") === null)
        waitForRendering(view)
        const item = checkFocusShown(view, "after the page change")
        if (data.inSidebar)
            verify(isInside(findChild(view, "sidebar"), item), "focus neither in the page's first view nor the sidebar: " + item)
        else
            verify(isInside(page(view), item), "focus not in the new page: " + item)
    }

    // Sidebar arrows change the page and keep the focus in the sidebar.
    function test_sidebarKeysKeepTheFocusInTheSidebar() {
        const view = makeView("sounds")
        const sidebar = findChild(view, "sidebar")
        sidebar.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Down)
        compare(viewContext.state.settingsTab, "keyboard")
        waitForRendering(view)
        verify(sidebar.activeFocus)
    }

    // From a clicked button, Tab walks the Sounds page's cards and rows: each
    // one is scrolled into view and ringed; Shift+Tab walks back up.
    function test_tabFromAClickedButtonKeepsFocusInViewAndRinged() {
        const view = makeView("sounds")
        const filterButton = findChild(page(view), "previewSwitch")
        verify(filterButton)
        mouseClick(filterButton)
        verify(filterButton.activeFocus)
        let seen = 0
        for (let i = 0; i < 16; ++i) {
            keyClick(Qt.Key_Tab)
            waitForRendering(view)
            const item = checkFocusShown(view, "Tab " + (i + 1))
            if (!isInside(page(view), item))
                break
            checkRing(view, item, "Tab " + (i + 1))
            ++seen
        }
        verify(seen >= 8, "Tab left the page after " + seen + " steps")
        const flick = page(view).contentItem
        verify(flick.contentY > 0, "the page scrolled down with the focus")
        for (let i = 0; i < 24; ++i) {
            keyClick(Qt.Key_Backtab)
            waitForRendering(view)
            const item = checkFocusShown(view, "Shift+Tab " + (i + 1))
            if (!isInside(page(view), item))
                break
        }
    }

    // Keyboard only: the reset question's buttons come and go, and the focus
    // goes with them instead of staying on a hidden button.
    function test_resetQuestionKeepsTheFocus_data() {
        return [
            { tag: "confirm", answer: "Reset all statistics" },
            { tag: "cancel", answer: "Cancel" },
        ]
    }

    function test_resetQuestionKeepsTheFocus(data) {
        const view = makeView("stats")
        const ask = findChild(page(view), "askResetButton")
        verify(ask)
        ask.forceActiveFocus(Qt.TabFocusReason)
        keyClick(Qt.Key_Space)
        tryVerify(() => !ask.visible)
        let item = checkFocusShown(view, "question asked")
        compare(item.text, "Cancel", "focus on " + item + " in " + item.parent)
        if (data.tag === "confirm")
            keyClick(Qt.Key_Tab)
        item = checkFocusShown(view, "answer")
        compare(item.Accessible.name || item.text, data.answer)
        keyClick(Qt.Key_Space)
        tryVerify(() => ask.visible)
        item = checkFocusShown(view, "question closed")
        verify(item === ask, "focus on " + item)
        checkRing(view, item, "question closed")
    }

    function sidebarTab(view, title) {
        const sidebar = findChild(view, "sidebar")
        for (let i = 0; i < sidebar.count; ++i) {
            const item = sidebar.itemAtIndex(i)
            if (item && item.title === title)
                return item
        }
        return null
    }

    // A click on another page's row leaves the keys with the sidebar, with no
    // ring: a stray Space presses nothing on the new page (Stats' Export at
    // its foot, General's Launch at login). Tab goes on into the page, ringed;
    // an arrow brings the ring back to the sidebar.
    function test_aSidebarClickLeavesTheKeysWithTheSidebar_data() {
        return [
            { tag: "Stats from a clicked control", from: "sounds", title: "Stats", clickControl: true },
            { tag: "Stats with the sidebar focused", from: "sounds", title: "Stats", clickControl: false },
            { tag: "General", from: "sounds", title: "General", clickControl: true },
            { tag: "My Sounds", from: "sounds", title: "My Sounds", clickControl: false },
            { tag: "Sounds", from: "general", title: "Sounds", clickControl: false },
            { tag: "the page already shown", from: "sounds", title: "Sounds", clickControl: true },
        ]
    }

    function test_aSidebarClickLeavesTheKeysWithTheSidebar(data) {
        const view = makeView(data.from)
        if (data.clickControl) {
            const control = findChild(page(view), "previewSwitch")
            mouseClick(control)
            verify(control.activeFocus)
        }
        const before = page(view)
        const tab = sidebarTab(view, data.title)
        mouseClick(tab)
        if (data.title !== "Sounds" || data.from !== "sounds")
            tryVerify(() => page(view) !== null && page(view) !== before && page(view).width > 0)
        waitForRendering(view)
        const sidebar = findChild(view, "sidebar")
        const ring = findChild(view, "focusRing")
        const inSidebar = () => view.Window.activeFocusItem === sidebar || view.Window.activeFocusItem === sidebar.currentItem
        verify(inSidebar(), "a click on " + data.title + " left the focus on " + view.Window.activeFocusItem)
        verify(!ring.visible, "a click on " + data.title + " shows a ring")

        const shown = page(view)
        const exportLoader = findChild(shown, "exportLoader")
        const launch = findChild(shown, "launchAtLoginSwitch")
        const launchWas = launch ? launch.checked : false
        keyClick(Qt.Key_Space)
        waitForRendering(view)
        compare(page(view), shown, "Space changed the page")
        verify(inSidebar(), "Space moved the focus to " + view.Window.activeFocusItem)
        if (exportLoader)
            verify(exportLoader.item === null || !exportLoader.item.visible, "Space opened the export chooser")
        if (launch)
            compare(launch.checked, launchWas, "Space turned Launch at login")

        // The sidebar's sound switch, then the page.
        keyClick(Qt.Key_Tab)
        const soundSwitch = checkFocusShown(view, "Tab after the click")
        compare(soundSwitch.objectName, "sidebarSoundSwitch")
        checkRing(view, soundSwitch, "Tab after the click")
        keyClick(Qt.Key_Tab)
        const inPage = checkFocusShown(view, "second Tab after the click")
        verify(isInside(page(view), inPage), "Tab went to " + inPage)
        checkRing(view, inPage, "second Tab after the click")

        // Back to the sidebar by pointer, then an arrow: the ring shows again.
        mouseClick(sidebarTab(view, data.title))
        waitForRendering(view)
        verify(!ring.visible, "a second click shows a ring")
        keyClick(Qt.Key_Down)
        waitForRendering(view)
        verify(sidebar.activeFocus, "the arrow took the focus from the sidebar")
        checkRing(view, sidebar, "an arrow after the click")
        viewContext.state.settingsTab = "sounds"
    }

    function test_keysReachTheDrawnKeyboardHoweverThePageIsReached_data() {
        return [
            { tag: "sidebar click after a click on a control", way: "click", from: "sounds", clickControl: true },
            { tag: "sidebar click with the sidebar focused", way: "click", from: "sounds", clickControl: false },
            { tag: "window opened on the page from the first run", way: "firstRun" },
            { tag: "another caller changes the page", way: "caller", from: "general" },
        ]
    }

    // However the Keyboard page is reached, the drawn keyboard has the focus,
    // shown unless a click brought it: arrows, Space, Return and letters are
    // keys to pick, not orders to the profile picker or the sidebar.
    Component {
        id: pageModelComponent
        KeyboardPageModel { app: viewContext; shown: false }
    }

    function test_keysReachTheDrawnKeyboardHoweverThePageIsReached(data) {
        // A second profile, so a key that reached the profile picker would switch it.
        const profiles = createTemporaryObject(pageModelComponent, stage)
        profiles.toolbar.openSheet("new")
        verify(profiles.toolbar.commit())
        const activeProfile = viewContext.state.activeProfileId
        let view = null
        if (data.way === "firstRun") {
            viewContext.state.pendingKeySelection = 36
            view = makeView("keyboard")
        } else {
            view = makeView(data.from)
            if (data.clickControl) {
                const control = findChild(page(view), "previewSwitch")
                mouseClick(control)
                verify(control.activeFocus)
            }
            if (data.way === "click")
                mouseClick(sidebarTab(view, "Keyboard"))
            else
                viewContext.state.settingsTab = "keyboard"
            tryVerify(() => page(view) && page(view).initialFocus !== undefined)
            waitForRendering(view)
        }
        const keyboardPage = page(view)
        tryVerify(() => view.Window.activeFocusItem === keyboardPage.initialFocus, 2000,
                  "focus on " + view.Window.activeFocusItem)
        const keyboard = checkFocusShown(view, "arrived")
        if (data.way === "click")
            verify(!findChild(view, "focusRing").visible, "a click on the sidebar rings the drawn keyboard")
        else
            checkRing(view, keyboard, "arrived")
        if (data.way === "firstRun")
            compare(keyboardPage.model.selection.codes, [36])

        for (const key of [Qt.Key_Up, Qt.Key_Down, Qt.Key_Space, Qt.Key_Return, Qt.Key_A]) {
            keyClick(key)
            compare(viewContext.state.settingsTab, "keyboard", "key " + key + " changed the page")
            compare(viewContext.state.activeProfileId, activeProfile, "key " + key + " switched the profile")
            verify(!findChild(keyboardPage, "profilePicker").popup.visible, "key " + key + " opened the profile list")
            compare(view.Window.activeFocusItem, keyboard, "key " + key + " moved the focus")
        }
        // The second profile goes again.
        for (let i = 0; i < 2 && viewContext.state.activeProfileId === activeProfile; ++i)
            profiles.toolbar.activeIndex = i
        verify(viewContext.state.activeProfileId !== activeProfile)
        profiles.toolbar.openDelete()
        profiles.toolbar.confirmDelete()
        compare(viewContext.state.activeProfileId, activeProfile)
        verify(!profiles.toolbar.canDelete, "one profile left")
        viewContext.state.settingsTab = "sounds"
    }

    function colourDistance(a, b) {
        return Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b)
    }

    // The window's own ring reaches its dialogs: the focused "Create" of a
    // new profile's name is ringed over the dialog.
    function test_theWindowsRingIsDrawnOverItsDialogs() {
        const view = makeView("keyboard")
        const toolbar = page(view).model.toolbar
        toolbar.openSheet("new")
        tryVerify(() => view.Window.activeFocusItem !== null && !isInside(page(view), view.Window.activeFocusItem))
        keyClick(Qt.Key_Tab)
        keyClick(Qt.Key_Tab)
        const item = view.Window.activeFocusItem
        compare(item.text, "Create")
        const ring = findChild(view, "focusRing")
        tryVerify(() => ring.visible)
        waitForRendering(view)
        const image = grabImage(view)
        const at = ring.mapToItem(view, 0, ring.height / 2)
        let best = null
        for (let d = -2; d <= 3; ++d) {
            const c = image.pixel(Math.round(at.x + d), Math.round(at.y))
            if (!best || colourDistance(c, Theme.focusRing) < colourDistance(best, Theme.focusRing))
                best = c
        }
        verify(colourDistance(best, Theme.focusRing) < 0.3, "the ring is hidden under the dialog: " + best)
        keyClick(Qt.Key_Escape)
        tryVerify(() => toolbar.sheet === "")
        viewContext.state.settingsTab = "sounds"
    }
}
}
