pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// A small rounded square in a pack's colour (`hex`; an invalid one draws gray).
Rectangle {
    property string hex
    property real size: 12

    implicitWidth: size
    implicitHeight: size
    radius: size * 0.25
    color: Theme.colorFromHex(hex)
    border.width: 0.5
    border.color: Theme.withAlpha(Theme.text, 0.25)
}
