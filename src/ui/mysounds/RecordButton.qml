pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tacta.Design

// The round record / stop button with a ring that fills over five seconds.
AbstractButton {
    id: button

    property bool recording: false
    // 0...1 of the longest recording.
    property real progress: 0
    // Degrees of the ring, clockwise from the top.
    readonly property real ringSweep: recording ? 360 * Math.min(Math.max(progress, 0), 1) : 0

    implicitWidth: 64
    implicitHeight: 64
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: recording ? qsTr("Stop recording") : qsTr("Record")
    ToolTip.visible: hovered
    ToolTip.delay: 600
    ToolTip.text: recording ? qsTr("Stop") : qsTr("Record")
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()

    contentItem: Item {
        Rectangle {
            anchors.centerIn: parent
            width: 64
            height: 64
            radius: 32
            color: Theme.withAlpha(Theme.red, button.down ? 0.25 : 0.15)
        }
        Rectangle {
            anchors.centerIn: parent
            width: button.recording ? 22 : 40
            height: width
            radius: button.recording ? 5 : width / 2
            color: Theme.red
        }
        Shape {
            anchors.centerIn: parent
            width: 62
            height: 62
            visible: button.ringSweep > 0
            ShapePath {
                strokeColor: Theme.red
                strokeWidth: 3
                fillColor: "transparent"
                capStyle: ShapePath.RoundCap
                PathAngleArc {
                    centerX: 31
                    centerY: 31
                    radiusX: 29.5
                    radiusY: 29.5
                    startAngle: -90
                    sweepAngle: button.ringSweep
                }
            }
        }
    }
}
