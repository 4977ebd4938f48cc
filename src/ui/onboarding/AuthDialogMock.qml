pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// A drawing of the desktop's password box that grants keyboard access.
Rectangle {
    id: mock

    property bool granted

    implicitWidth: 380
    implicitHeight: column.implicitHeight
    radius: 12
    color: Theme.base
    border.width: 1
    border.color: Theme.withAlpha(Theme.text, 0.12)
    Accessible.role: Accessible.Graphic
    Accessible.name: granted ? "Keyboard access allowed" : "Your desktop asks for your password to allow keyboard access"

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: 0

        RowLayout {
            Layout.margins: 10
            spacing: 8
            SymbolIcon { name: "hand.raised.fill"; color: Theme.secondaryText; implicitWidth: 12; implicitHeight: 12 }
            Label {
                Accessible.ignored: true
                text: "Authentication required"
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
            }
        }
        Rectangle { Layout.fillWidth: true; implicitHeight: 1; color: Theme.separator }
        RowLayout {
            Layout.margins: 12
            spacing: 10
            IconBadge { systemName: "keyboard.fill"; color: Theme.orange; size: 24 }
            ColumnLayout {
                spacing: 2
                Layout.fillWidth: true
                Label {
                    Accessible.ignored: true
                    text: "Tacta"
                    textFormat: Text.PlainText
                    font: Theme.callout
                    color: Theme.text
                }
                Label {
                    Accessible.ignored: true
                    text: "wants to let your programs read the keyboard"
                    textFormat: Text.PlainText
                    font: Theme.caption2
                    color: Theme.secondaryText
                }
            }
            Rectangle {
                implicitWidth: 74
                implicitHeight: 24
                radius: Theme.controlRadius
                color: mock.granted ? Theme.green : Theme.accent
                Label {
                    Accessible.ignored: true
                    anchors.centerIn: parent
                    text: mock.granted ? "Allowed" : "Allow"
                    textFormat: Text.PlainText
                    font: Theme.caption
                    color: Theme.white
                }
                Rectangle {
                    id: ring
                    anchors.centerIn: parent
                    width: parent.width
                    height: parent.height
                    radius: parent.radius
                    color: Theme.withAlpha(Theme.accent, 0)
                    border.width: mock.granted ? 0 : 2
                    border.color: Theme.accent
                    SequentialAnimation on scale {
                        id: pulse
                        running: !mock.granted
                        loops: Animation.Infinite
                        NumberAnimation { from: 1; to: 1.25; duration: 900; easing.type: Easing.InOutQuad }
                        NumberAnimation { from: 1.25; to: 1; duration: 900; easing.type: Easing.InOutQuad }
                    }
                    opacity: 2 - scale * 1.6
                }
            }
        }
    }
}
