pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design

// The filled button of a view's main or destructive action: white text on
// its tint (the accent unless given).
Button {
    id: control

    property color tint: Theme.accent

    palette.buttonText: Theme.white
    background: Rectangle {
        implicitWidth: 80
        implicitHeight: 24
        radius: Theme.controlRadius
        color: !control.enabled ? Theme.withAlpha(control.tint, 0.45)
             : control.down ? Qt.darker(control.tint, 1.15)
             : control.hovered ? Qt.lighter(control.tint, 1.08)
             : control.tint
    }
}
