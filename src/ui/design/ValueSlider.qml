pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A slider that tells screen readers its range: they read the bounds from
// `minimumValue` and `maximumValue`, which Slider itself does not have (its
// `from` and `to` would otherwise be reported as 0 to 0).
Slider {
    readonly property real minimumValue: from
    readonly property real maximumValue: to

    Accessible.role: Accessible.Slider
}
