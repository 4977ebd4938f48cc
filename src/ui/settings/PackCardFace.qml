pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// What a pack card of the library shows: its colour, a preview button, the
// check mark while it is in use, its name, kind and description.
ColumnLayout {
    id: face

    property string packId
    property string name
    property string typeName
    property string typeColor
    property string description
    property string swatch
    property bool active
    property QtObject audio

    spacing: 8

    FontMetrics { id: fontMetrics; font: Theme.caption }

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacingSmall
        KeycapSwatch {
            Layout.alignment: Qt.AlignTop
            hex: face.swatch
            size: 34
        }
        Item { Layout.fillWidth: true }
        PreviewButton {
            Layout.alignment: Qt.AlignTop
            packId: face.packId
            audio: face.audio
            help: qsTr("Preview %1").arg(face.name)
        }
        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            visible: face.active
            implicitWidth: 22
            implicitHeight: 22
            name: "checkmark.circle.fill"
            color: Theme.accent
        }
    }
    Label {
        Layout.fillWidth: true
        text: face.name
        textFormat: Text.PlainText
        Accessible.ignored: true  // read in the card's name and description
        font: Theme.headline
        color: Theme.text
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    Pill {
        text: face.typeName
        color: Theme.namedColor(face.typeColor)
    }
    Label {
        Layout.fillWidth: true
        // Always two lines high, so the cards of a row line up.
        Layout.preferredHeight: Math.ceil(fontMetrics.lineSpacing * 2) + 2
        text: face.description
        textFormat: Text.PlainText
        Accessible.ignored: true  // read in the card's name and description
        font: Theme.caption
        color: Theme.secondaryText
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }
}
