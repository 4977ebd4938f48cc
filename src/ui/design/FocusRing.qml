pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tacta.Design

// The window's keyboard focus, drawn as a ring around the focused control.
// One per window, over everything else: the controls' own styles draw focus
// as a faint line or not at all (on accent-filled buttons), so the ring is
// drawn here for every control alike. A list with the focus is ringed at its
// current row.
Item {
    id: overlay

    // The item the ring surrounds; null hides it.
    readonly property Item target: ringTarget(Window.activeFocusItem)
    // The ring's rectangle in this item's coordinates.
    property rect ring: Qt.rect(0, 0, 0, 0)
    // Where the ring may show: the window within every clipping item round
    // the target that cuts it (a page scrolled part of it away), so the ring
    // of a control scrolled out of sight is not drawn over the page's header.
    property rect shownArea: Qt.rect(0, 0, 0, 0)

    anchors.fill: parent
    z: 1000

    // Moved above the layer that holds dialogs, menus and popups, so their
    // controls are ringed too: a sibling of that layer, stacked over it.
    readonly property Item popupLayer: Overlay.overlay
    onPopupLayerChanged: liftAbovePopups()
    Component.onCompleted: liftAbovePopups()
    function liftAbovePopups() {
        if (!popupLayer || !popupLayer.parent || parent === popupLayer.parent)
            return
        parent = popupLayer.parent
        z = popupLayer.z + 1
    }

    // A control shows the ring unless a click gave it the focus: reached with
    // keys, placed by the program, or given back when a dialog, menu, chooser
    // or another window closes. (visualFocus forgets the keyboard as soon as
    // the window is activated again or a popup hands the focus back.) That
    // holds for a control that is a list's current row too (a tab). Other
    // items that take focus (lists, the drawn keyboard) show it unless they
    // say a click gave it (`focusedByPointer`).
    function ringTarget(item) {
        if (!item || !item.visible || item.width <= 0 || item.height <= 0)
            return null
        const control = item as T.Control
        if (control && control.focusReason === Qt.MouseFocusReason)
            return null
        if (item.focusedByPointer === true)
            return null
        // A list's current row holds the list's focus however it came.
        const list = item.parent ? item.parent.parent : null
        if (list && list.currentItem === item)
            return list.focusedByPointer === true ? null : item
        // A popup's own frame holds the focus only on its way to a control.
        if (control && item.parent === overlay.popupLayer && !control.visualFocus)
            return null
        if (item.currentItem !== undefined)
            return item.currentItem ? item.currentItem : item
        return item
    }

    function follow() {
        if (!target) {
            ring = Qt.rect(0, 0, 0, 0)
            return
        }
        const r = overlay.mapFromItem(target, 0, 0, target.width, target.height)
        if (r.x !== ring.x || r.y !== ring.y || r.width !== ring.width || r.height !== ring.height)
            ring = r
        let left = 0, top = 0, right = overlay.width, bottom = overlay.height
        for (let p = target.parent; p; p = p.parent) {
            // Dialogs, menus and lists are ringed over themselves, whole.
            if (p === overlay.popupLayer) {
                left = 0; top = 0; right = overlay.width; bottom = overlay.height
                break
            }
            if (!p.clip)
                continue
            // A target whole within keeps its ring whole, just outside it.
            const c = overlay.mapFromItem(p, 0, 0, p.width, p.height)
            if (r.x >= c.x && r.y >= c.y && r.x + r.width <= c.x + c.width && r.y + r.height <= c.y + c.height)
                continue
            left = Math.max(left, c.x)
            top = Math.max(top, c.y)
            right = Math.min(right, c.x + c.width)
            bottom = Math.min(bottom, c.y + c.height)
        }
        const a = Qt.rect(left, top, Math.max(0, right - left), Math.max(0, bottom - top))
        if (a.x !== shownArea.x || a.y !== shownArea.y || a.width !== shownArea.width || a.height !== shownArea.height)
            shownArea = a
    }

    onTargetChanged: follow()
    // Scrolling and layout move the target without telling anyone: look again
    // after every frame's animations (no new frame when nothing moved).
    Connections {
        target: overlay.Window.window
        function onAfterAnimating() { overlay.follow() }
    }

    // Return presses the focused push button, in this window as in all.
    ButtonReturnKey {
        window: overlay.Window.window
    }

    Item {
        id: shown
        x: overlay.shownArea.x
        y: overlay.shownArea.y
        width: overlay.shownArea.width
        height: overlay.shownArea.height
        clip: true

        Rectangle {
            objectName: "focusRing"
            // A control flush with the window's edge keeps its ring inside the
            // window, where it shows whole.
            readonly property real ringLeft: Math.max(0, overlay.ring.x - 3)
            readonly property real ringTop: Math.max(0, overlay.ring.y - 3)
            visible: overlay.target !== null
            x: ringLeft - shown.x
            y: ringTop - shown.y
            width: Math.min(overlay.width, overlay.ring.x + overlay.ring.width + 3) - ringLeft
            height: Math.min(overlay.height, overlay.ring.y + overlay.ring.height + 3) - ringTop
            radius: Math.min(height / 2, Theme.controlRadius + 3)
            color: "transparent"
            border.width: Theme.focusWidth
            border.color: Theme.focusRing

            // A thin line in the window colour inside the ring keeps it apart from
            // an accent-filled control.
            Rectangle {
                anchors.fill: parent
                anchors.margins: Theme.focusWidth
                radius: Math.max(0, parent.radius - Theme.focusWidth)
                color: "transparent"
                border.width: 1
                border.color: Theme.window
            }
        }
    }
}
