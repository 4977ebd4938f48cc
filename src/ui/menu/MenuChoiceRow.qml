pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tacta.Design

// A MenuRow that is one choice of several: a screen reader hears a radio
// button and whether it is the chosen one. `chosen` drives it; a click only
// asks for the choice.
T.RadioButton {
    id: row

    default property alias content: layout.data
    property bool chosen
    readonly property color foreground: hovered ? Theme.white : Theme.text

    checked: chosen
    autoExclusive: false
    onToggled: checked = Qt.binding(() => row.chosen)
    indicator: null
    Accessible.role: Accessible.RadioButton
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
