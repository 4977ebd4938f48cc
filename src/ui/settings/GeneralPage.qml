pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Settings
import Tacta.Updates

// Settings that are not about sounds: startup, the sound on/off shortcut,
// the output device and muting.
SettingsPage {
    id: page

    required property ViewContext app
    // False shows the page as under Wayland (no per-application muting).
    property alias perAppMuting: general.perAppMuting

    tab: "general"

    GeneralPageModel {
        id: general
        app: page.app
    }

    // Shown, or its window back in front: the switch reads the login item
    // again, so an entry removed outside Tacta turns it off.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: if (windowActive) general.rereadLaunchAtLogin()
    Component.onCompleted: general.rereadLaunchAtLogin()

    SectionTitle { Layout.fillWidth: true; text: qsTr("Startup") }
    Card {
        padding: 10

        SettingRow {
            icon: "power"
            color: Theme.green
            title: qsTr("Launch at login")
            subtitle: qsTr("Tacta starts with your desktop session and waits in the system tray.")
            control: Switch {
                objectName: "launchAtLoginSwitch"
                checked: general.launchAtLogin
                onToggled: general.launchAtLogin = checked
                Accessible.name: qsTr("Launch at login")
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 38
            Layout.bottomMargin: 4
            visible: general.launchAtLoginProblem.length > 0
            spacing: Theme.spacingSmall
            SymbolIcon {
                Layout.alignment: Qt.AlignTop
                implicitWidth: Theme.iconSize
                implicitHeight: Theme.iconSize
                name: "exclamationmark.triangle.fill"
                color: Theme.noticeText
            }
            Label {
                Layout.fillWidth: true
                text: general.launchAtLoginProblem
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.noticeText
                wrapMode: Text.Wrap
            }
        }
        RowDivider {}
        SettingRow {
            icon: "number"
            color: Theme.blue
            title: qsTr("Key count in the system tray")
            subtitle: qsTr("Shows today's keys next to the Tacta icon.")
            control: Switch {
                checked: general.showKeyCount
                onToggled: general.showKeyCount = checked
                Accessible.name: qsTr("Key count in the system tray")
            }
        }
        RowDivider {}
        ShortcutRow {
            Layout.fillWidth: true
            recorder: general.shortcut
        }
    }

    SectionTitle { Layout.fillWidth: true; text: qsTr("Sound output") }
    Card {
        padding: 10
        SettingRow {
            icon: "hifispeaker.fill"
            color: Theme.orange
            title: qsTr("Output device")
            subtitle: qsTr("Play key sounds somewhere else than your computer's main output.")
            control: ChoiceBox {
                id: outputPicker
                objectName: "outputPicker"
                Layout.maximumWidth: 220
                implicitWidth: 220
                model: general.output
                textRole: "label"
                delegate: ComboChoice {
                    required property string label
                    combo: outputPicker
                    text: label
                }
                currentIndex: general.output.currentIndex
                onActivated: (index) => general.output.choose(index)
                Accessible.name: qsTr("Output device")
            }
        }
    }

    SectionTitle { Layout.fillWidth: true; text: qsTr("Muting") }
    Card {
        padding: 10
        SettingRow {
            icon: "phone.fill"
            color: Theme.green
            title: qsTr("Mute when on a call")
            subtitle: qsTr("Silent while another app uses the microphone (Zoom, Jitsi, Meet…).")
            control: Switch {
                checked: general.muteOnCall
                onToggled: general.muteOnCall = checked
                Accessible.name: qsTr("Mute when on a call")
            }
        }
        RowDivider {}
        MutedAppsList {
            Layout.fillWidth: true
            model: general
        }
    }

    UpdatesSection {
        objectName: "updatesSection"
        Layout.fillWidth: true
        updater: page.app.updater
    }
}
