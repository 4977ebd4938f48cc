pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// Shown while the sound server does not let Tacta record.
Rectangle {
    id: banner

    signal openSettings()
    signal dismiss()

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 24
    radius: 10
    color: Theme.withAlpha(Theme.orange, 0.1)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 12
        spacing: 10

        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            implicitWidth: 18
            implicitHeight: 18
            name: "mic.slash.fill"
            color: Theme.noticeText
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 4
            Label {
                Layout.fillWidth: true
                text: qsTr("Tacta can't use the microphone")
                font: Theme.headline
                wrapMode: Text.Wrap
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Tacta isn't allowed to record from the sound server. Allow it in your desktop's sound settings. Importing files still works.")
                font: Theme.callout
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
            RowLayout {
                spacing: 8
                Button {
                    text: qsTr("Open Sound Settings")
                    Accessible.name: text
                    onClicked: banner.openSettings()
                }
                Button {
                    text: qsTr("Dismiss")
                    flat: true
                    Accessible.name: text
                    onClicked: banner.dismiss()
                }
            }
        }
    }
}
