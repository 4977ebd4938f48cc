pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// A symbol in white on a rounded square of `color`.
Rectangle {
    id: badge

    property string systemName
    property real size: 26

    implicitWidth: size
    implicitHeight: size
    radius: size * 0.27
    gradient: Gradient {
        GradientStop { position: 0; color: Qt.lighter(badge.color, 1.12) }
        GradientStop { position: 1; color: badge.color }
    }

    SymbolIcon {
        anchors.centerIn: parent
        width: badge.size * 0.52
        height: width
        name: badge.systemName
        color: Theme.white
    }
}
