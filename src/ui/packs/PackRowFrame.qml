pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// One pack of the compact pack list: a checkmark column, the pack's colour,
// its name and a preview button. Hovered, it fills with the accent colour.
AbstractButton {
    id: row

    property string packId
    property string title
    property string swatch
    property bool isChecked
    property string help
    // The application's audio controller, for the preview.
    property QtObject audio

    readonly property color foreground: hovered ? Theme.white : Theme.text

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftInset: 4
    rightInset: 4
    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    // The button's own checked state is what screen readers hear; a click
    // leaves the state to the model.
    checkable: true
    checked: isChecked
    onToggled: checked = Qt.binding(() => row.isChecked)

    Accessible.role: Accessible.CheckBox
    Accessible.name: title
    Accessible.description: help
    Accessible.checkable: true
    Accessible.checked: isChecked
    ToolTip.text: help
    ToolTip.visible: hovered && help.length > 0
    ToolTip.delay: 800

    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()

    background: Rectangle {
        radius: 5
        color: row.hovered ? Theme.withAlpha(Theme.accent, 0.85) : "transparent"
    }

    contentItem: RowLayout {
        spacing: 8

        Item {
            implicitWidth: 12
            implicitHeight: 12
            SymbolIcon {
                anchors.fill: parent
                name: "checkmark"
                color: row.foreground
                opacity: row.isChecked ? 1 : 0
            }
        }
        Swatch {
            hex: row.swatch
            size: 14
        }
        Label {
            Layout.fillWidth: true
            Layout.minimumWidth: 40
            text: row.title
            textFormat: Text.PlainText
            Accessible.ignored: true  // read in the row's name
            elide: Text.ElideRight
            maximumLineCount: 1
            color: row.foreground
            font: Theme.body
        }
        Item { implicitWidth: 4 }
        PreviewButton {
            packId: row.packId
            audio: row.audio
            symbolColor: row.hovered ? Theme.white : Theme.secondaryText
            help: qsTr("Preview %1").arg(row.title)
        }
    }
}
