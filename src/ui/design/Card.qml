pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Tacta.Design

// A rounded, faintly filled panel holding a column of views.
Rectangle {
    id: card

    property real padding: Theme.cardPadding
    default property alias content: column.data

    Layout.fillWidth: true
    implicitWidth: column.implicitWidth + 2 * padding
    implicitHeight: column.implicitHeight + 2 * padding
    radius: Theme.cardRadius
    color: Theme.cardFill
    border.width: 1
    border.color: Theme.cardStroke

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: card.padding
        spacing: 0
    }
}
