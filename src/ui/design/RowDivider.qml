pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tacta.Design

// The line between two setting rows, starting where the row's text starts.
Item {
    implicitHeight: 1
    implicitWidth: 38 + 1
    Layout.fillWidth: true

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: 38
        color: Theme.separator
    }
}
