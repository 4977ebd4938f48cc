import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// One setting: a badge, a title with an optional wrapping subtitle, and its
// control at the trailing edge.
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

    Layout.fillWidth: true
    opacity: enabled ? 1 : 0.5
    implicitWidth: layout.implicitWidth
    implicitHeight: layout.implicitHeight + 14

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.topMargin: 7
        anchors.bottomMargin: 7
        spacing: 12

        IconBadge {
            Layout.alignment: Qt.AlignVCenter
            systemName: row.icon
            color: row.color
            size: 26
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignVCenter
            Layout.fillWidth: true
            Layout.minimumWidth: 120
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
            Layout.alignment: Qt.AlignVCenter | Qt.AlignRight
            spacing: Theme.spacingSmall
        }
    }
}
