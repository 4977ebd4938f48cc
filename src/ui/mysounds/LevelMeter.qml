pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// The microphone's input level: a track with a green-to-red bar over it.
Item {
    id: meter

    property real level: 0

    implicitWidth: 200
    implicitHeight: 8
    Accessible.role: Accessible.ProgressBar
    Accessible.name: qsTr("Input level")

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.withAlpha(Theme.text, 0.1)
    }
    Item {
        width: meter.width * Math.min(Math.max(meter.level, 0), 1)
        height: meter.height
        clip: true
        Behavior on width { NumberAnimation { duration: 50; easing.type: Easing.Linear } }
        // The gradient spans the whole meter, so a low level shows only green.
        Rectangle {
            width: meter.width
            height: meter.height
            radius: height / 2
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Theme.green }
                GradientStop { position: 0.5; color: Theme.yellow }
                GradientStop { position: 1; color: Theme.red }
            }
        }
    }
}
