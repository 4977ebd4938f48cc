pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design

// A borderless button showing only a symbol, with a tooltip that is also its
// accessible name. Tab reaches it; Space and Enter press it.
AbstractButton {
    id: button

    property string symbol
    property real symbolSize: 18
    // The tooltip and the name screen readers read.
    property string help
    property color symbolColor: Theme.text

    implicitWidth: symbolSize + 6
    implicitHeight: symbolSize + 6
    focusPolicy: Qt.StrongFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.45

    Accessible.role: Accessible.Button
    Accessible.name: help
    ToolTip.text: help
    ToolTip.visible: help.length > 0 && hovered
    ToolTip.delay: 600

    Keys.onReturnPressed: button.clicked()
    Keys.onEnterPressed: button.clicked()

    background: Rectangle {
        radius: height / 2
        color: button.pressed ? Theme.pressedFill : "transparent"
    }
    contentItem: SymbolIcon {
        name: button.symbol
        color: button.hovered && !button.pressed ? Qt.darker(button.symbolColor, Theme.dark ? 0.8 : 1.25)
                                                   : button.symbolColor
        implicitWidth: button.symbolSize
        implicitHeight: button.symbolSize
    }
}
