pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// A small labelled button of the menu's footer.
AbstractButton {
    id: button

    property string symbol

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: 8
    rightPadding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Accessible.role: Accessible.Button
    Accessible.name: text

    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Rectangle {
        radius: 6
        color: Theme.withAlpha(Theme.text, button.pressed ? 0.16 : button.hovered ? 0.1 : 0)
    }
    contentItem: RowLayout {
        spacing: 5
        SymbolIcon {
            implicitWidth: Theme.iconSize - 2
            implicitHeight: Theme.iconSize - 2
            name: button.symbol
            color: Theme.text
        }
        Label {
            text: button.text
            font: Theme.callout
            color: Theme.text
        }
    }
}
