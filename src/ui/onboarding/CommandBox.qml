pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// A command to copy into a terminal, selectable, with a copy button.
Rectangle {
    id: box

    property string command
    property string label

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 12
    radius: Theme.controlRadius
    color: Theme.cardFill
    border.width: 1
    border.color: Theme.cardStroke

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 6
        anchors.leftMargin: 10
        spacing: 8

        TextEdit {
            id: text
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            font.family: "monospace"
            font.pointSize: Theme.caption2.pointSize
            color: Theme.text
            selectionColor: Theme.accent
            selectedTextColor: Theme.onAccent
            text: box.command
            activeFocusOnTab: true
            Accessible.role: Accessible.StaticText
            Accessible.name: box.label
        }
        Button {
            text: "Copy"
            Accessible.name: "Copy the command"
            onClicked: {
                text.selectAll()
                text.copy()
                text.deselect()
            }
        }
    }
}
