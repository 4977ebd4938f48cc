pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// A full-width row that acts as one button and fills with the accent colour
// while hovered; its content turns white then.
AbstractButton {
    id: row

    default property alias content: layout.data
    readonly property color foreground: hovered ? Theme.white : Theme.text

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftInset: 4
    rightInset: 4
    leftPadding: 12
    rightPadding: 12
    topPadding: 5
    bottomPadding: 5
    implicitWidth: layout.implicitWidth + leftPadding + rightPadding
    implicitHeight: layout.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button

    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()

    background: Rectangle {
        radius: 5
        color: row.hovered ? Theme.withAlpha(Theme.accent, 0.85) : "transparent"
    }
    // Declared outside contentItem, which the control defers: an id inside
    // it would make the assignment immediate.
    contentItem: layout
    readonly property RowLayout contentLayout: RowLayout {
        id: layout
        spacing: 6
    }
}
