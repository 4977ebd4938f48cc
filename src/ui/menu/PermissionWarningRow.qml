pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// Shown while keys cannot be heard for want of access to the keyboard.
Rectangle {
    id: warning

    signal fix()

    implicitWidth: layout.implicitWidth + 24
    implicitHeight: layout.implicitHeight + 16
    radius: 10
    color: Theme.withAlpha(Theme.orange, 0.14)

    RowLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 12
        anchors.rightMargin: 12
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        spacing: 8

        SymbolIcon {
            implicitWidth: Theme.iconSize
            implicitHeight: Theme.iconSize
            name: "exclamationmark.triangle.fill"
            color: Theme.noticeText
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Keys can't be heard")
            font: Theme.callout
            color: Theme.text
            wrapMode: Text.WordWrap
        }
        ProminentButton {
            text: qsTr("Fix")
            font: Theme.caption
            Accessible.name: qsTr("Fix: let Tacta hear the keyboard")
            onClicked: warning.fix()
        }
    }
}
