pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// Where Tacta lives from now on, start at login, and the sound shortcut.
ColumnLayout {
    id: step

    required property ViewContext app
    required property OnboardingFlow flow

    readonly property bool granted: step.app.state.hasAccessibility

    spacing: 16

    Item { Layout.fillHeight: true }

    StepHeader {
        Layout.fillWidth: true
        icon: step.granted ? "checkmark.seal.fill" : "hourglass"
        color: step.granted ? Theme.green : Theme.orange
        title: step.granted ? "You're all set" : "Almost there"
        subtitle: "Tacta has no taskbar icon. It lives in your system tray:"
    }

    TrayMock {
        Layout.alignment: Qt.AlignHCenter
        soundOn: step.app.state.isEnabled
        Layout.bottomMargin: 14
    }

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 480
        Layout.maximumWidth: 480
        implicitHeight: rows.implicitHeight + 16
        radius: Theme.cardRadius
        color: Theme.cardFill
        border.width: 1
        border.color: Theme.cardStroke

        ColumnLayout {
            id: rows
            anchors.fill: parent
            anchors.margins: 8
            spacing: 0

            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 6
                spacing: 10
                IconBadge { systemName: "power"; color: Theme.green; size: 26 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    // Filling the row's width, so the switch sits at its trailing edge.
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "Start Tacta when you log in"
                        textFormat: Text.PlainText
                        font: Theme.body
                        color: Theme.text
                    }
                    Label {
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: "So your keyboard always sounds right."
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: Theme.secondaryText
                    }
                }
                Switch {
                    objectName: "launchAtLoginSwitch"
                    checked: step.flow.launchAtLogin
                    onToggled: step.flow.launchAtLogin = checked
                    Accessible.name: "Start Tacta when you log in"
                }
            }
            Rectangle { Layout.fillWidth: true; Layout.leftMargin: 42; implicitHeight: 1; color: Theme.separator }
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 6
                spacing: 10
                IconBadge { systemName: "command"; color: Theme.indigo; size: 26 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Label {
                        objectName: "shortcutTitle"
                        Layout.fillWidth: true
                        wrapMode: Text.WordWrap
                        text: step.app.toggleShortcutTitle
                        textFormat: Text.PlainText
                        font: Theme.body
                        color: Theme.text
                    }
                    Label {
                        objectName: "shortcutSubtitle"
                        Layout.fillWidth: true
                        wrapMode: Text.Wrap
                        text: step.app.toggleShortcutSubtitle
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: Theme.secondaryText
                    }
                }
            }
        }
    }

    Label {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 480
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        // TODO(tray): say where the icon went for the tray mode actually found.
        text: "Can't see the icon? Some desktops hide tray icons until an extension shows them. Open Tacta again from your applications to get its settings."
    }

    Item { Layout.fillHeight: true }
}
