import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Settings

// In a short window each page clicked in the sidebar opens at its top: the
// focus stays with the sidebar, or (the drawn keyboard) lies within the
// page's first view; it never scrolls the page away from its header.
Item {
    id: stage
    width: 760
    height: 460

TestCase {
    name: "PagesOpenAtTop"
    when: windowShown

    Component {
        id: viewComponent
        SettingsView {
            app: viewContext
        }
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

    function sidebarTab(view, title) {
        const sidebar = findChild(view, "sidebar")
        for (let i = 0; i < sidebar.count; ++i) {
            const item = sidebar.itemAtIndex(i)
            if (item && item.title === title)
                return item
        }
        return null
    }

    // The page's scrolling area: a settings page's own, the Keyboard page's
    // work area, My Sounds' list.
    function scrolled(p) {
        const work = findChild(p, "workArea")
        if (work)
            return work
        if (p.contentItem instanceof Flickable)
            return p.contentItem
        const visit = item => {
            if (item instanceof Flickable)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = visit(item.children[i])
                if (found)
                    return found
            }
            return null
        }
        return visit(p)
    }

    function test_aPageOpensAtItsTop_data() {
        return [
            { tag: "Sounds", from: "general", title: "Sounds" },
            { tag: "Keyboard", from: "sounds", title: "Keyboard" },
            { tag: "My Sounds", from: "sounds", title: "My Sounds" },
            { tag: "Stats", from: "sounds", title: "Stats" },
            { tag: "General", from: "sounds", title: "General" },
        ]
    }

    function test_aPageOpensAtItsTop(data) {
        viewContext.state.settingsTab = data.from
        const view = createTemporaryObject(viewComponent, stage, { width: stage.width, height: stage.height })
        verify(view)
        tryVerify(() => page(view) !== null && page(view).width > 0)
        waitForRendering(view)
        const before = page(view)
        mouseClick(sidebarTab(view, data.title))
        tryVerify(() => page(view) !== null && page(view) !== before && page(view).width > 0)
        // The layouts and the focus scroller settle over a few frames.
        for (let i = 0; i < 4; ++i)
            waitForRendering(view)
        const p = page(view)
        const flick = scrolled(p)
        verify(flick, "no scrolling area on " + data.title)
        compare(flick.contentY, 0, data.title + " opened scrolled down")

        const item = view.Window.activeFocusItem
        verify(item && item.visible, "the focus is on nothing shown: " + item)
        if (isInside(p, item)) {
            // In sight: whole, or, for an item as big as half the area (the
            // drawn keyboard), from its top down.
            const area = isInside(flick, item) ? flick : p
            const r = item.mapToItem(area, 0, 0, item.width, item.height)
            const whole = r.y + r.height <= area.height + 0.5
            const big = r.height >= area.height / 2 && r.y < area.height / 2
            verify(r.y >= -0.5 && (whole || big),
                   (item.text || item.Accessible.name || item) + " has the focus out of sight")
        } else {
            verify(isInside(findChild(view, "sidebar"), item), "the focus left for " + item)
        }
    }
}
}
