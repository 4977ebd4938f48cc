import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Keyboard

// The Keyboard page's push buttons take Return as they take Space: the
// profile actions button opens its menu, a focused Cancel cancels the name
// sheet; and the focus given back to the actions button after the sheet shows.
Item {
    id: stage
    width: 1000
    height: 720

    FocusRing { id: focusRing }

    TestCase {
        name: "ProfileButtonsReturn"
        when: windowShown

        Component {
            id: pageComponent
            KeyboardPage {
                width: 1000
                height: 720
                app: viewContext
            }
        }

        function makePage() {
            const page = createTemporaryObject(pageComponent, stage)
            verify(page)
            waitForRendering(page)
            return page
        }

        function actionsMenu(button) {
            for (let i = 0; i < button.data.length; ++i)
                if (button.data[i].title === "Profile actions")
                    return button.data[i]
            return null
        }

        function buttonNamed(item, text) {
            if (!item)
                return null
            if (item.text === text && item.clicked !== undefined && item.visible)
                return item
            const own = item.children ? Array.from(item.children) : []
            const children = item.contentItem && item.contentItem !== item ? [item.contentItem].concat(own) : own
            for (let i = 0; i < children.length; ++i) {
                const found = buttonNamed(children[i], text)
                if (found)
                    return found
            }
            return null
        }

        function test_returnOnTheFocusedButton_data() {
            return [
                { tag: "profile actions: Return", key: Qt.Key_Return },
                { tag: "profile actions: Space", key: Qt.Key_Space },
            ]
        }

        function test_returnOnTheFocusedButton(data) {
            const page = makePage()
            const button = findChild(page, "profileActionsButton")
            const menu = actionsMenu(button)
            verify(menu, "the profile actions menu")
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            tryCompare(menu, "opened", true)
            keyClick(Qt.Key_Escape)
            tryCompare(menu, "visible", false)
        }

        function test_returnOnTheNameSheetsButtons_data() {
            return [
                { tag: "Cancel", button: "Cancel", created: 0 },
                { tag: "Create", button: "Create", created: 1 },
            ]
        }

        function test_returnOnTheNameSheetsButtons(data) {
            const page = makePage()
            const profiles = page.model.toolbar.profiles.rowCount()
            page.model.toolbar.openSheet("new")
            tryVerify(() => stage.Window.activeFocusItem !== null && stage.Window.activeFocusItem.selectAll !== undefined)
            keyClick(Qt.Key_Z)
            // The sheet's buttons, found from its focused field.
            let button = null
            for (let item = stage.Window.activeFocusItem; item && !button; item = item.parent)
                button = buttonNamed(item, data.button)
            verify(button, "the sheet's " + data.button)
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(page.model.toolbar, "sheet", "")
            compare(page.model.toolbar.profiles.rowCount(), profiles + data.created)
            if (data.created) {
                page.model.toolbar.openDelete()
                page.model.toolbar.confirmDelete()
                tryCompare(page.model.toolbar, "deleteOpen", false)
                compare(page.model.toolbar.profiles.rowCount(), profiles)
            }
        }

        Component {
            id: windowComponent
            // As the settings window holds the page: dialogs give the focus
            // back to the window's content when they close.
            ApplicationWindow {
                width: 1000
                height: 720
                visible: true
                readonly property KeyboardPage page: keyboardPage
                readonly property FocusRing ring: windowRing
                KeyboardPage {
                    id: keyboardPage
                    anchors.fill: parent
                    app: viewContext
                }
                FocusRing { id: windowRing }
            }
        }

        // Opened with clicks, closed: the focus back on the actions button shows.
        function test_theFocusBackFromTheSheetShows() {
            const win = createTemporaryObject(windowComponent, stage)
            win.requestActivate()
            tryVerify(() => win.active)
            const page = win.page
            waitForRendering(page)
            const button = findChild(page, "profileActionsButton")
            const menu = actionsMenu(button)
            mouseClick(button)
            tryCompare(menu, "opened", true)
            let entry = null
            tryVerify(() => (entry = buttonNamed(menu.contentItem, "New Profile…")) !== null)
            mouseClick(entry)
            tryVerify(() => page.model.toolbar.sheet !== "")
            tryVerify(() => win.activeFocusItem !== null && win.activeFocusItem.selectAll !== undefined)
            // What Escape does.
            page.model.toolbar.closeSheet()
            tryVerify(() => win.activeFocusItem === button, 3000, "the focus went to " + win.activeFocusItem)
            tryCompare(win.ring, "target", button)
            verify(findChild(win.ring, "focusRing").visible)
        }
    }
}
