pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design

// A whole card that acts as one button.
AbstractButton {
    id: card

    default property alias content: holder.data

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 12
    rightPadding: 12
    topPadding: 10
    bottomPadding: 10
    implicitWidth: holder.implicitWidth + leftPadding + rightPadding
    implicitHeight: holder.implicitHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button

    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    background: Rectangle {
        radius: 10
        color: Theme.withAlpha(Theme.text, Theme.dark ? 0.08 : 0.05)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.withAlpha(Theme.text, card.hovered ? 0.1 : 0)
        }
    }
    // Declared outside contentItem, which the control defers: an id inside
    // it would make the assignment immediate.
    contentItem: holder
    readonly property Item contentHolder: Item {
        id: holder
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }
}
