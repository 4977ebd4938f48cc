pragma ComponentBehavior: Bound

import QtQuick

// Keeps the focused control of a scrolling area in view: when the focus moves
// (Tab, a click, a page opening, a list's current row) to an item of the
// flickable's content that is partly outside the visible area, the flickable
// scrolls just far enough to show it whole.
QtObject {
    id: scroller

    // The scrolling area (a ScrollView's contentItem is one).
    property Flickable flickable
    // Room kept between the item and the visible area's edge.
    property real margin: 8
    // The item holding a list's rows, when any: a control inside a row keeps
    // its whole row in view, not just itself.
    property Item rows: null
    // Focus placed as a page opens: the page stays at its top while this
    // item holds the focus (set it before placing the focus there).
    property Item placedAtTop: null

    // The focused item, or a focused list's current row.
    readonly property Item focused: {
        const item = flickable && flickable.Window.window ? flickable.Window.activeFocusItem : null
        if (item && item.currentItem !== undefined && item.currentItem)
            return item.currentItem
        return item
    }

    function contains(ancestor, item) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    // The row of `rows` that holds `item`, or `item` itself.
    function unitOf(item) {
        for (let p = item; rows && p; p = p.parent) {
            if (p.parent === rows)
                return p
        }
        return item
    }

    // Scrolls `item` into view when it lies in the flickable's content.
    function reveal(focusedItem) {
        const f = flickable
        if (!f || !focusedItem || !contains(f.contentItem, focusedItem) || f.height <= 0)
            return
        const item = unitOf(focusedItem)
        const r = item.mapToItem(f.contentItem, 0, 0, item.width, item.height)
        const top = r.y - margin
        const bottom = r.y + r.height + margin
        let y = f.contentY
        if (bottom > y + f.height)
            y = bottom - f.height
        // An item taller than the area shows its top.
        if (top < y)
            y = top
        y = Math.max(0, Math.min(y, f.contentHeight - f.height))
        if (y !== f.contentY)
            f.contentY = y
    }

    // A page that has just opened or changed is laid out before the next
    // frame: look again on the next two frames.
    property int pendingFrames: 0
    readonly property Connections frames: Connections {
        target: scroller.flickable ? scroller.flickable.Window.window : null
        function onAfterAnimating() {
            if (scroller.pendingFrames <= 0)
                return
            --scroller.pendingFrames
            scroller.reveal(scroller.focused)
            if (scroller.pendingFrames > 0)
                scroller.flickable.Window.window.update()
        }
    }

    onFocusedChanged: {
        if (focused && focused === placedAtTop) {
            pendingFrames = 0
            return
        }
        if (focused)
            placedAtTop = null
        reveal(focused)
        if (focused && flickable && flickable.Window.window) {
            pendingFrames = 2
            flickable.Window.window.update()
        }
    }
}
