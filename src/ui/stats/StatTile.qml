pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// One figure of the Stats page: a titled value with an optional footnote.
Rectangle {
    id: tile

    property string title
    property string value
    property string symbol
    property string footnote

    Layout.fillWidth: true
    Layout.fillHeight: true
    Layout.preferredWidth: 1
    implicitWidth: column.implicitWidth + 24
    implicitHeight: Math.max(72, column.implicitHeight + 24)
    radius: 10
    color: Theme.cardFill
    border.width: 1
    border.color: Theme.cardStroke

    // Read once, as one text: its labels are left out of the tree.
    Accessible.role: Accessible.StaticText
    Accessible.name: tile.title + ": " + tile.value + (tile.footnote.length > 0 ? " (" + tile.footnote + ")" : "")

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 12
        spacing: 4

        RowLayout {
            spacing: 5
            SymbolIcon {
                implicitWidth: 13
                implicitHeight: 13
                name: tile.symbol
                color: Theme.secondaryText
            }
            Label {
                Layout.fillWidth: true
                text: tile.title
                textFormat: Text.PlainText
                Accessible.ignored: true
                font: Theme.caption
                color: Theme.secondaryText
                elide: Text.ElideRight
            }
        }
        Label {
            Layout.fillWidth: true
            text: tile.value
            textFormat: Text.PlainText
            Accessible.ignored: true
            font: Theme.title2
            color: Theme.text
            elide: Text.ElideRight
        }
        Label {
            Layout.fillWidth: true
            visible: tile.footnote.length > 0
            text: tile.footnote
            textFormat: Text.PlainText
            Accessible.ignored: true
            font: Theme.caption2
            color: Theme.tertiaryText
            elide: Text.ElideRight
        }
    }
}
