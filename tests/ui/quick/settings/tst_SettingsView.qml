import QtQuick
import QtTest
import Tacta.Settings

// TestCase is invisible; the view under test lives on this stage.
Item {
    id: stage
    width: 1060
    height: 640

TestCase {
    name: "SettingsView"
    when: windowShown

    Component {
        id: viewComponent
        SettingsView {
            width: 1060
            height: 640
            app: viewContext
        }
    }

    function soundsModel(view) {
        const loader = findChild(view, "pageLoader")
        return loader.item ? findChild(loader.item, "soundsPageModel") : null
    }

    function test_pageFollowsTheStateAndStartsAfresh() {
        viewContext.state.settingsTab = "sounds"
        const view = createTemporaryObject(viewComponent, stage)
        verify(view)
        let model = soundsModel(view)
        verify(model)
        compare(model.filter, "")
        model.filter = "fun"
        compare(model.filter, "fun")

        // Another page, then back: a new Sounds page with the filter at "All".
        viewContext.state.settingsTab = "general"
        tryVerify(() => soundsModel(view) === null)
        viewContext.state.settingsTab = "sounds"
        tryVerify(() => soundsModel(view) !== null)
        compare(soundsModel(view).filter, "")
    }

    function test_sidebarClickSelectsThePage_data() {
        return [
            { tag: "keyboard", row: 1, tab: "keyboard" },
            { tag: "stats", row: 3, tab: "stats" },
            { tag: "general", row: 4, tab: "general" },
            { tag: "sounds", row: 0, tab: "sounds" },
        ]
    }

    function test_sidebarClickSelectsThePage(data) {
        viewContext.state.settingsTab = "mySounds"
        const view = createTemporaryObject(viewComponent, stage)
        const sidebar = findChild(view, "sidebar")
        verify(sidebar)
        compare(sidebar.currentIndex, 2)
        // The layout places the sidebar on the first frame.
        waitForRendering(view)
        const row = sidebar.itemAtIndex(data.row)
        verify(row)
        tryVerify(() => row.width > 0)
        mouseClick(row)
        compare(viewContext.state.settingsTab, data.tab)
        compare(sidebar.currentIndex, data.row)
    }

    function test_keyboardMovesThroughThePages() {
        viewContext.state.settingsTab = "sounds"
        const view = createTemporaryObject(viewComponent, stage)
        const sidebar = findChild(view, "sidebar")
        sidebar.forceActiveFocus()
        keyClick(Qt.Key_Down)
        compare(viewContext.state.settingsTab, "keyboard")
        keyClick(Qt.Key_Down)
        keyClick(Qt.Key_Up)
        compare(viewContext.state.settingsTab, "keyboard")
    }
}
}
