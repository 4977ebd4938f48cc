pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Fusion.impl
import Tacta.Design

// The filled button of a view's main or destructive action: white text on
// its tint (the accent unless given), deepened where the tint is too light
// for white text to read. Not `prominent`, it is drawn as a standard button:
// a main action kept plain on purpose, in the same place.
Button {
    id: control

    property color tint: Theme.accent
    property bool prominent: true
    readonly property color fill: Theme.fillUnderWhite(control.tint)

    palette.buttonText: prominent ? Theme.white : enabled ? Theme.text : Theme.tertiaryText
    // One background whose look follows `prominent`: a control hides a
    // background item it lets go of and does not show it again when it is
    // given back, so swapping two items loses the fill for good.
    background: face

    readonly property Rectangle filledBackground: Rectangle {
        id: face
        implicitWidth: 80
        implicitHeight: 24
        radius: Theme.controlRadius
        color: !control.prominent ? "transparent"
             : !control.enabled ? Theme.withAlpha(control.tint, 0.45)
             : control.down ? Qt.darker(control.fill, 1.2)
             : control.hovered ? Qt.darker(control.fill, 1.08)
             : control.fill

        ButtonPanel {
            anchors.fill: parent
            visible: !control.prominent
            control: control
        }
    }
}
