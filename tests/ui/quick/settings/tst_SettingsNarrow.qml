import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Settings

// The settings window where the window manager gives it less than its
// minimum width (tiling, half-screen snapping): every page reflows, so no
// content runs past the window's right edge, where it could not be scrolled to.
Item {
    id: stage
    width: 640
    height: 640

TestCase {
    name: "SettingsNarrow"
    when: windowShown

    Component {
        id: viewComponent
        SettingsView {
            app: viewContext
        }
    }

    // A text that neither wraps nor elides paints past its box when it is
    // wider than the box.
    function paintedRight(item) {
        if (item.contentWidth !== undefined && item.wrapMode === Text.NoWrap && item.elide === Text.ElideNone
                && item.horizontalAlignment === Text.AlignLeft)
            return Math.max(item.width, item.contentWidth)
        return item.width
    }

    // Visible items whose right edge lies past `limit` (in the view's coordinates).
    function overflowing(view, item, limit, found) {
        if (!item.visible || item.opacity === 0)
            return found
        if (item.width > 0 && item.height > 0) {
            const right = item.mapToItem(view, paintedRight(item), 0).x
            if (right > limit + 0.5)
                found.push((item.objectName || String(item).split("(")[0]) + " "
                           + (item.text !== undefined ? "\"" + item.text + "\" " : "")
                           + "ends at " + Math.round(right))
        }
        for (let i = 0; i < item.children.length; ++i)
            overflowing(view, item.children[i], limit, found)
        return found
    }

    function test_pagesFitAt640_data() {
        return [
            { tag: "sounds", tab: "sounds" },
            { tag: "keyboard", tab: "keyboard" },
            { tag: "mySounds", tab: "mySounds" },
            { tag: "stats", tab: "stats" },
            { tag: "general", tab: "general" },
        ]
    }

    function test_pagesFitAt640(data) {
        viewContext.state.settingsTab = data.tab
        const view = createTemporaryObject(viewComponent, stage, { width: 640, height: 640 })
        verify(view)
        const loader = findChild(view, "pageLoader")
        tryVerify(() => loader.item !== null && loader.item.width > 0)
        waitForRendering(view)
        // The page itself gets the room the sidebar leaves.
        const pageRight = loader.item.mapToItem(view, loader.item.width, 0).x
        verify(pageRight <= view.width + 0.5, "page ends at " + pageRight)
        const found = overflowing(view, loader.item, view.width, [])
        compare(found.length, 0, data.tab + ": " + found.slice(0, 8).join("; "))
    }

    // The fun filter and its hint are the widest the Sounds page gets.
    function test_soundsFunFilterFitsAt640() {
        viewContext.state.settingsTab = "sounds"
        const view = createTemporaryObject(viewComponent, stage, { width: 640, height: 640 })
        const loader = findChild(view, "pageLoader")
        tryVerify(() => loader.item !== null)
        findChild(loader.item, "soundsPageModel").filter = "fun"
        waitForRendering(view)
        const found = overflowing(view, loader.item, view.width, [])
        compare(found.length, 0, found.slice(0, 8).join("; "))
    }

    // The sidebar keeps between 210 and 260 of the width and can be dragged.
    function test_sidebarResizesWithinItsLimits() {
        viewContext.state.settingsTab = "sounds"
        const view = createTemporaryObject(viewComponent, stage, { width: 640, height: 640 })
        const column = findChild(view, "sidebarColumn")
        verify(column)
        waitForRendering(view)
        compare(column.width, 220)
        // The handle sits right of the sidebar.
        const y = view.height / 2
        const x = column.width + 2
        mousePress(view, x, y)
        mouseMove(view, x + 50, y, -1, Qt.LeftButton)
        mouseMove(view, x + 100, y, -1, Qt.LeftButton)
        mouseRelease(view, x + 100, y)
        tryCompare(column, "width", 260)
        mousePress(view, column.width + 2, y)
        mouseMove(view, 120, y, -1, Qt.LeftButton)
        mouseMove(view, 20, y, -1, Qt.LeftButton)
        mouseRelease(view, 20, y)
        tryCompare(column, "width", 210)
    }
}
}
