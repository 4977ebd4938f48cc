pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A slider that tells screen readers its range: they read the bounds from
// `minimumValue` and `maximumValue`, which Slider itself does not have (its
// `from` and `to` would otherwise be reported as 0 to 0). Home and End go to
// the ends and Page Up and Page Down move a tenth of the range, which Slider
// leaves undone.
Slider {
    id: slider

    readonly property real minimumValue: from
    readonly property real maximumValue: to

    Accessible.role: Accessible.Slider

    // Moves to `target` as the arrow keys move: through the slider's own
    // step (a value written from here would undo the caller's binding), then
    // `moved` as after a drag.
    function moveTo(target) {
        const bounded = Math.max(Math.min(from, to), Math.min(Math.max(from, to), target))
        const distance = Math.abs(bounded - value)
        if (distance === 0)
            return
        const step = stepSize
        stepSize = distance
        if (bounded > value)
            increase()
        else
            decrease()
        stepSize = step
        moved()
    }
    Keys.onPressed: event => {
        const page = Math.abs(to - from) / 10
        switch (event.key) {
        case Qt.Key_Home: moveTo(from); break
        case Qt.Key_End: moveTo(to); break
        case Qt.Key_PageUp: moveTo(value + page); break
        case Qt.Key_PageDown: moveTo(value - page); break
        default: return
        }
        event.accepted = true
    }
}
