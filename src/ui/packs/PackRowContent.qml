pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// What a row of the compact pack list shows: a checkmark column, the pack's
// colour, its name and a preview button. Hovered rows draw it in white.
RowLayout {
    id: content

    property string packId
    property string title
    property string swatch
    property bool marked
    property bool hovered
    // The application's audio controller, for the preview.
    property QtObject audio

    readonly property color foreground: hovered ? Theme.white : Theme.text

    spacing: 8

    Item {
        implicitWidth: 12
        implicitHeight: 12
        SymbolIcon {
            anchors.fill: parent
            name: "checkmark"
            color: content.foreground
            opacity: content.marked ? 1 : 0
        }
    }
    Swatch {
        hex: content.swatch
        size: 14
    }
    Label {
        Layout.fillWidth: true
        Layout.minimumWidth: 40
        text: content.title
        textFormat: Text.PlainText
        Accessible.ignored: true  // read in the row's name
        elide: Text.ElideRight
        maximumLineCount: 1
        color: content.foreground
        font: Theme.body
    }
    Item { implicitWidth: 4 }
    PreviewButton {
        packId: content.packId
        audio: content.audio
        symbolColor: content.hovered ? Theme.white : Theme.secondaryText
        help: qsTr("Preview %1").arg(content.title)
    }
}
