pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// A symbol and a text in the accent colour that acts like a link.
AbstractButton {
    id: link

    property string symbol

    // Reached with Tab; a click leaves the focus where it was, as the cards
    // do, so Return stays the step's default action.
    focusPolicy: Qt.TabFocus
    Accessible.role: Accessible.Link
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    // Return acts on this control before the window's default action takes it.
    Keys.onShortcutOverride: (event) => { event.accepted = event.key === Qt.Key_Return || event.key === Qt.Key_Enter }
    implicitWidth: implicitContentWidth + 8
    implicitHeight: implicitContentHeight + 6

    background: Rectangle {
        radius: Theme.controlRadius
        color: link.hovered ? Theme.hoverFill : Theme.withAlpha(Theme.accent, 0)
    }
    contentItem: RowLayout {
        spacing: 6
        SymbolIcon { implicitWidth: 14; implicitHeight: 14; name: link.symbol; color: Theme.accent }
        Label {
            text: link.text
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.accent
        }
    }
    leftPadding: 4
    rightPadding: 4
}
