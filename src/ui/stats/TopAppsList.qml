pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// The applications typed in most, with their icons; a hint while there are none.
ColumnLayout {
    id: list

    // {id, name, iconSource, countText}, most typed first.
    property var apps: []
    // Why the counts cannot tell applications apart here; empty when they can.
    property string note

    spacing: 6

    Label {
        Layout.fillWidth: true
        visible: list.apps.length === 0
        text: qsTr("Start typing to see where you type most.")
        textFormat: Text.PlainText
        font: Theme.callout
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }

    Repeater {
        model: list.apps
        delegate: RowLayout {
            id: row
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.name + ": " + modelData.countText

            Item {
                implicitWidth: 18
                implicitHeight: 18
                Image {
                    id: appIcon
                    anchors.fill: parent
                    visible: status === Image.Ready
                    source: row.modelData.iconSource
                    sourceSize.width: 36
                    sourceSize.height: 36
                    fillMode: Image.PreserveAspectFit
                    smooth: true
                }
                SymbolIcon {
                    anchors.fill: parent
                    visible: !appIcon.visible
                    name: "app.dashed"
                    color: Theme.secondaryText
                }
            }
            Label {
                Layout.fillWidth: true
                text: row.modelData.name
                Accessible.ignored: true  // read in the row's name
                textFormat: Text.PlainText
                font: Theme.callout
                color: Theme.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                text: row.modelData.countText
                Accessible.ignored: true  // read in the row's name
                textFormat: Text.PlainText
                font: Theme.numbers
                color: Theme.secondaryText
            }
        }
    }

    Label {
        Layout.fillWidth: true
        Layout.topMargin: 4
        visible: list.note.length > 0
        text: list.note
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }
}
