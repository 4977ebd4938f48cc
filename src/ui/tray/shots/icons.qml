import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Menu

// Every tray icon size, sound on and off, on light and dark panels.
Rectangle {
    color: Theme.window
    implicitWidth: grid.implicitWidth + 48
    implicitHeight: grid.implicitHeight + 48

    GridLayout {
        id: grid
        anchors.centerIn: parent
        columns: 6
        columnSpacing: 18
        rowSpacing: 12

        Label { text: "" }
        Repeater {
            model: [16, 22, 24, 32, 48]
            Label {
                required property int modelData
                Layout.alignment: Qt.AlignHCenter
                text: modelData + " px"
                font: Theme.caption
                color: Theme.secondaryText
            }
        }
        Repeater {
            model: [true, false]
            delegate: Label {
                required property bool modelData
                text: modelData ? "Sound on" : "Sound off"
                font: Theme.caption
                color: Theme.secondaryText
                Layout.row: modelData ? 1 : 2
                Layout.column: 0
            }
        }
        Repeater {
            model: 10
            delegate: Rectangle {
                required property int index
                readonly property int pixels: [16, 22, 24, 32, 48][index % 5]
                Layout.row: 1 + Math.floor(index / 5)
                Layout.column: 1 + index % 5
                Layout.alignment: Qt.AlignCenter
                implicitWidth: 56
                implicitHeight: 56
                radius: 6
                color: Theme.withAlpha(Theme.text, 0.08)
                TrayIconImage {
                    anchors.centerIn: parent
                    pixels: parent.pixels
                    soundOn: parent.index < 5
                }
            }
        }
    }
}
