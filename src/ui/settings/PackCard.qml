pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Settings

// One pack of the library: its colour, name, kind and description. A click
// chooses it (a fun pack goes on or off); the play button only previews it.
AbstractButton {
    id: card

    required property string packId
    required property string name
    required property string typeName
    required property string typeColor
    required property string description
    required property string swatch
    required property bool active
    property QtObject audio

    signal selected()

    implicitWidth: 190
    implicitHeight: implicitContentHeight + 2 * padding
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Checked while active, so screen readers hear it from the start (the
    // button's own checked state is what it reports); a click selects and
    // leaves the state to the model.
    checkable: true
    checked: active
    onClicked: {
        checked = Qt.binding(() => card.active)
        selected()
    }

    ToolTip.visible: hovered && description.length > 0
    ToolTip.delay: 700
    ToolTip.text: description

    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: description
    Accessible.checkable: true
    Accessible.checked: active
    Accessible.selected: active

    background: Rectangle {
        radius: 12
        color: card.active ? Theme.withAlpha(Theme.accent, 0.12)
                           : Theme.withAlpha(Theme.text, card.hovered ? 0.08 : 0.04)
        border.width: card.active ? 2 : 1
        border.color: card.active ? Theme.accent : Theme.withAlpha(Theme.text, 0.08)
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }

    FontMetrics { id: fontMetrics; font: Theme.caption }

    contentItem: ColumnLayout {
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            KeycapSwatch {
                Layout.alignment: Qt.AlignTop
                hex: card.swatch
                size: 34
            }
            Item { Layout.fillWidth: true }
            PreviewButton {
                Layout.alignment: Qt.AlignTop
                packId: card.packId
                audio: card.audio
                help: qsTr("Preview %1").arg(card.name)
            }
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                visible: card.active
                implicitWidth: 22
                implicitHeight: 22
                name: "checkmark.circle.fill"
                color: Theme.accent
            }
        }
        Label {
            Layout.fillWidth: true
            text: card.name
            textFormat: Text.PlainText
            Accessible.ignored: true  // read in the card's name and description
            font: Theme.headline
            color: Theme.text
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        Pill {
            text: card.typeName
            color: Theme.namedColor(card.typeColor)
        }
        Label {
            Layout.fillWidth: true
            // Always two lines high, so the cards of a row line up.
            Layout.preferredHeight: Math.ceil(fontMetrics.lineSpacing * 2) + 2
            text: card.description
            textFormat: Text.PlainText
            Accessible.ignored: true  // read in the card's name and description
            font: Theme.caption
            color: Theme.secondaryText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
        }
    }
}
