pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// One numbered step of the key-sound panel's guide.
RowLayout {
    id: root
    property int number: 1
    property string title
    property string detail

    spacing: 10

    Rectangle {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 20
        implicitHeight: 20
        radius: 10
        color: Theme.accent
        Label {
            anchors.centerIn: parent
            text: root.number
            font: Theme.caption
            color: Theme.onAccent
        }
    }
    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        Label {
            Layout.fillWidth: true
            text: root.title
            font: Theme.callout
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            text: root.detail
            font: Theme.caption
            color: Theme.secondaryText
            wrapMode: Text.WordWrap
        }
    }
}
