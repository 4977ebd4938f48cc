import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Settings

// The Sounds page scrolls to its last pack card at every window size, also
// after the window is resized once shown (as a tiling compositor does).
Item {
    id: stage
    width: 1600
    height: 1000

TestCase {
    name: "SoundsPageScroll"
    when: windowShown

    Component {
        id: viewComponent
        SettingsView {
            app: viewContext
        }
    }

    function lastCard(item) {
        let last = null
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.packId !== undefined && child.visible)
                last = child
            const inner = lastCard(child)
            if (inner)
                last = inner
        }
        return last
    }

    function test_lastCardReachable_data() {
        return [
            { tag: "default size", sizes: [[1180, 780]] },
            { tag: "default size, from another page", sizes: [[1180, 780]], from: "keyboard" },
            { tag: "default size, from another page, shown", sizes: [[1180, 780]], from: "keyboard", wait: true },
            { tag: "tiled wider and taller", sizes: [[1180, 780], [1596, 966]] },
            { tag: "tiled side by side", sizes: [[1180, 780], [796, 966]] },
            { tag: "shorter", sizes: [[1180, 780], [1180, 640]] },
            { tag: "narrow, then wide again", sizes: [[1180, 780], [760, 893], [1300, 893]] },
        ]
    }

    function test_lastCardReachable(data) {
        viewContext.state.settingsTab = data.from || "sounds"
        const view = createTemporaryObject(viewComponent, stage, { width: data.sizes[0][0], height: data.sizes[0][1] })
        verify(view)
        const loader = findChild(view, "pageLoader")
        if (data.wait)
            waitForRendering(view)
        viewContext.state.settingsTab = "sounds"
        tryVerify(() => loader.item && loader.item.tab === "sounds")
        tryVerify(() => loader.item !== null)
        const page = loader.item
        const flick = page.contentItem
        for (const size of data.sizes) {
            view.width = size[0]
            view.height = size[1]
            waitForRendering(view)
        }
        let card = null
        tryVerify(() => (card = lastCard(page)) !== null && card.height > 0)
        // At the end of the scroll range, the last card lies inside the viewport.
        tryVerify(() => {
            flick.contentY = Math.max(0, flick.contentHeight - flick.height)
            const bottom = card.mapToItem(flick, 0, card.height).y
            return bottom <= flick.height + 0.5
        }, 5000, "last card below the end of the scroll range: contentHeight " + flick.contentHeight
                 + ", viewport " + flick.height)
    }
}
}
