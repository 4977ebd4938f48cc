pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Updates

// A short notice of the updater: its title, its message and OK.
Pane {
    id: view

    property string title
    property string message
    signal closed()

    implicitWidth: 420
    // Return takes the notice as read, as Escape does.
    Keys.onReturnPressed: view.closed()
    Keys.onEnterPressed: view.closed()
    Keys.onEscapePressed: view.closed()
    implicitHeight: layout.implicitHeight + 2 * padding
    padding: 20

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            IconBadge {
                Layout.alignment: Qt.AlignTop
                systemName: "arrow.triangle.2.circlepath"
                color: Theme.teal
                size: 40
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingTiny
                Label {
                    objectName: "noticeTitle"
                    Layout.fillWidth: true
                    text: view.title
                    textFormat: Text.PlainText
                    font: Theme.headline
                    color: Theme.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "noticeMessage"
                    Layout.fillWidth: true
                    text: view.message
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: Theme.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }
        UpdateButton {
            id: ok
            objectName: "noticeOk"
            Layout.alignment: Qt.AlignRight
            prominent: true
            text: qsTr("OK")
            focus: true
            onClicked: view.closed()
        }
    }
}
