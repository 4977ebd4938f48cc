pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Settings

// The active profile's base switch, its kind and description, and the way to
// per-key sounds.
Card {
    id: card

    required property SoundsPageModel model
    property QtObject audio
    // The buttons under the texts, for narrow pages.
    property bool stacked: false

    padding: 16

    GridLayout {
        id: layout
        Layout.fillWidth: true
        readonly property bool stacked: card.stacked
        columns: stacked ? 2 : 3
        columnSpacing: 16
        rowSpacing: 12

        KeycapSwatch {
            Layout.alignment: Qt.AlignVCenter
            hex: card.model.switchSwatch
            size: 64
        }

        ColumnLayout {
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            spacing: 4

            Label {
                text: qsTr("NOW PLAYING")
                font.family: Theme.caption2.family
                font.pointSize: Theme.caption2.pointSize
                font.weight: Font.DemiBold
                color: Theme.secondaryText
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Label {
                    // Its whole width where there is room, elided where not.
                    Layout.fillWidth: true
                    Layout.preferredWidth: Math.ceil(nameMetrics.advanceWidth) + 2
                    Layout.maximumWidth: Math.ceil(nameMetrics.advanceWidth) + 2
                    TextMetrics { id: nameMetrics; font: Theme.title2; text: card.model.switchName }
                    text: card.model.switchName
                    textFormat: Text.PlainText
                    font: Theme.title2
                    color: Theme.text
                    elide: Text.ElideRight
                }
                Pill {
                    visible: card.model.switchKnown
                    text: card.model.switchTypeName
                    color: Theme.namedColor(card.model.switchTypeColor)
                }
            }
            Label {
                Layout.fillWidth: true
                text: card.model.switchDescription
                textFormat: Text.PlainText
                font: Theme.callout
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                visible: card.model.profileLine.length > 0
                text: card.model.profileLine
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
        }

        ColumnLayout {
            Layout.row: layout.stacked ? 1 : 0
            Layout.column: layout.stacked ? 1 : 2
            Layout.alignment: Qt.AlignVCenter | (layout.stacked ? Qt.AlignLeft : Qt.AlignRight)
            spacing: 8
            Button {
                Layout.alignment: layout.stacked ? Qt.AlignLeft : Qt.AlignRight
                objectName: "previewSwitch"
                visible: card.model.switchKnown
                text: qsTr("Preview")
                icon.source: "qrc:/qt/qml/Tacta/Design/assets/symbols/play.fill.svg"
                icon.color: Theme.text
                onClicked: card.model.previewCurrentSwitch()
                Accessible.name: qsTr("Preview %1").arg(card.model.switchName)
                // The switch's card below has a preview of the same name.
                Accessible.description: qsTr("The switch your keys play now")
            }
            Button {
                Layout.alignment: layout.stacked ? Qt.AlignLeft : Qt.AlignRight
                flat: true
                text: qsTr("Customize keys")
                icon.source: "qrc:/qt/qml/Tacta/Design/assets/symbols/keyboard.svg"
                icon.color: Theme.accent
                palette.buttonText: Theme.accent
                onClicked: card.model.customizeKeys()
                Accessible.name: qsTr("Customize keys")
            }
        }
    }
}
