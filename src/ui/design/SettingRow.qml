pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// One setting: a badge, a title with an optional wrapping subtitle, and its
// control at the trailing edge; where the row is too narrow for both, the
// control moves under the texts.
Item {
    id: row

    property string icon
    property color color: Theme.gray
    property string title
    // Empty shows no second line.
    property string subtitle
    // The setting's control.
    property alias control: controlSlot.data
    readonly property alias subtitleItem: subtitleLabel
    // The texts keep at least this width beside the control.
    property real textMinimumWidth: 180
    // True while the control sits under the texts.
    readonly property bool stacked: width > 0
        && width < 26 + 2 * layout.columnSpacing + textMinimumWidth + controlSlot.implicitWidth

    Layout.fillWidth: true
    opacity: enabled ? 1 : 0.5
    implicitWidth: 26 + 2 * layout.columnSpacing + 120 + controlSlot.implicitWidth
    implicitHeight: layout.implicitHeight + 14

    GridLayout {
        id: layout
        anchors.fill: parent
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        columns: row.stacked ? 2 : 3
        columnSpacing: 12
        rowSpacing: 6

        IconBadge {
            Layout.alignment: Qt.AlignVCenter
            systemName: row.icon
            color: row.color
            size: 26
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            Layout.minimumWidth: 80
            spacing: 2

            Label {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.text
                wrapMode: Text.Wrap
            }
            Label {
                id: subtitleLabel
                Layout.fillWidth: true
                visible: row.subtitle.length > 0
                text: row.subtitle
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
        }
        RowLayout {
            id: controlSlot
            Layout.row: row.stacked ? 1 : 0
            Layout.column: row.stacked ? 1 : 2
            // A nested layout fills its cell unless told otherwise.
            Layout.fillWidth: false
            Layout.alignment: Qt.AlignVCenter | (row.stacked ? Qt.AlignLeft : Qt.AlignRight)
            Layout.maximumWidth: row.stacked ? Math.max(0, row.width - 26 - layout.columnSpacing) : Infinity
            spacing: Theme.spacingSmall
        }
    }
}
