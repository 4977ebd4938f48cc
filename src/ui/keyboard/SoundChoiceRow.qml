import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// One sound the selected keys can take: a click anywhere but the play button
// chooses it, the play button only previews it; a checkmark while the keys
// carry it.
ItemDelegate {
    id: row
    property string rowTitle
    property string rowSubtitle
    property string swatch
    property bool chosen: false

    signal preview()
    signal choose()

    padding: 6
    onClicked: choose()
    Accessible.name: rowSubtitle.length > 0 ? rowTitle + ", " + rowSubtitle : rowTitle
    Accessible.checkable: true
    Accessible.checked: chosen

    contentItem: RowLayout {
        spacing: 8
        ToolButton {
            id: play
            padding: 2
            focusPolicy: Qt.TabFocus
            onClicked: row.preview()
            Accessible.name: qsTr("Preview %1").arg(row.rowTitle)
            ToolTip.visible: hovered
            ToolTip.delay: 700
            ToolTip.text: qsTr("Preview")
            contentItem: SymbolIcon {
                name: "play.circle"
                implicitWidth: Theme.iconSize
                implicitHeight: Theme.iconSize
                color: Theme.secondaryText
            }
        }
        Rectangle {
            visible: row.swatch.length > 0
            implicitWidth: 12
            implicitHeight: 12
            radius: 3
            color: Theme.colorFromHex(row.swatch)
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0
            Label {
                Layout.fillWidth: true
                text: row.rowTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                Layout.fillWidth: true
                visible: row.rowSubtitle.length > 0
                text: row.rowSubtitle
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        SymbolIcon {
            visible: row.chosen
            name: "checkmark"
            implicitWidth: Theme.iconSize
            implicitHeight: Theme.iconSize
            color: Theme.accent
        }
    }
}
