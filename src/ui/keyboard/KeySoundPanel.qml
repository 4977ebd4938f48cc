import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard
import Tacta.Packs

// The selected keys' sound: its name and where it comes from, the lists to
// pick another, the volume and the way back to the base switch. With no key
// selected, a short guide.
Pane {
    id: root
    required property ViewContext app
    required property KeySoundPanelModel panel
    required property MySoundListModel mySounds
    // The selected key codes, sorted: what a chosen fun sound goes to.
    property var selectedCodes: []

    padding: 14
    background: Rectangle {
        color: Theme.withAlpha(Theme.text, 0.03)
    }

    Item {
        width: root.availableWidth
        height: root.availableHeight
        implicitWidth: 252
        // The shown part only: under the keyboard the guide would otherwise
        // stretch to the editor's height.
        implicitHeight: root.panel.hasSelection ? editor.implicitHeight : guide.implicitHeight

        ColumnLayout {
            id: guide
            anchors.fill: parent
            anchors.topMargin: 4
            visible: !root.panel.hasSelection
            spacing: 16

            Label {
                Layout.fillWidth: true
                text: qsTr("Give a key its own sound")
                font: Theme.headline
                wrapMode: Text.WordWrap
                Accessible.role: Accessible.Heading
            }
            GuideStep {
                Layout.fillWidth: true
                number: 1
                title: qsTr("Pick a key")
                detail: qsTr("Click it on the keyboard, or press it on yours.")
            }
            GuideStep {
                Layout.fillWidth: true
                number: 2
                title: qsTr("Choose a sound")
                detail: qsTr("A fun sound, or one you recorded or imported.")
            }
            GuideStep {
                Layout.fillWidth: true
                number: 3
                title: qsTr("Type")
                detail: qsTr("Only that key changes. Keys with their own sound get a dot.")
            }
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: 1
                color: Theme.separator
            }
            Label {
                Layout.fillWidth: true
                text: qsTr("Shortcut: put a fun pack on Enter, Space and Backspace with the button above.")
                font: Theme.caption
                color: Theme.secondaryText
                wrapMode: Text.WordWrap
            }
            Item { Layout.fillHeight: true }
        }

        ColumnLayout {
            id: editor
            anchors.fill: parent
            visible: root.panel.hasSelection
            spacing: 12

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 4
                Label {
                    Layout.fillWidth: true
                    text: root.panel.heading
                    font: Theme.title2
                    elide: Text.ElideRight
                    Accessible.role: Accessible.Heading
                }
                RowLayout {
                    Layout.fillWidth: true
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: root.panel.ownSoundTitle
                            textFormat: Text.PlainText
                            maximumLineCount: 2
                            wrapMode: Text.WordWrap
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            text: root.panel.statusLine
                            font: Theme.caption
                            color: Theme.secondaryText
                            wrapMode: Text.WordWrap
                        }
                    }
                    Button {
                        id: previewButton
                        text: qsTr("Preview")
                        contentItem: RowLayout {
                            spacing: 4
                            SymbolIcon {
                                name: "play.fill"
                                implicitWidth: 12
                                implicitHeight: 12
                                color: previewButton.palette.buttonText
                            }
                            Label { text: previewButton.text }
                        }
                        objectName: "previewButton"
                        onClicked: root.panel.preview()
                        Accessible.name: qsTr("Preview %1").arg(root.panel.heading)
                        // Several keys: only the first of them plays.
                        readonly property string help: root.selectedCodes.length > 1
                                                       ? qsTr("Play the sound of the first of these keys")
                                                       : qsTr("Play this key's sound")
                        Accessible.description: help
                        ToolTip.visible: hovered
                        ToolTip.delay: 700
                        ToolTip.text: help
                    }
                }
            }

            TabBar {
                id: sourcePicker
                Layout.fillWidth: true
                currentIndex: root.panel.source === "Mine" ? 1 : 0
                Accessible.name: qsTr("Source")
                TabButton {
                    text: qsTr("Fun")
                    onClicked: root.panel.source = "Fun"
                    Accessible.name: text
                    // The current tab is the selected one to screen readers.
                    Accessible.selected: root.panel.source !== "Mine"
                }
                TabButton {
                    text: qsTr("Mine")
                    onClicked: root.panel.source = "Mine"
                    Accessible.name: text
                    Accessible.selected: root.panel.source === "Mine"
                }
            }

            // A scope, so the focus stays here when the list it was in is swapped
            // for the other one; it then goes on to the picker.
            FocusScope {
                id: listScope
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.minimumHeight: 120
                implicitWidth: listLoader.implicitWidth
                implicitHeight: listLoader.implicitHeight
                Loader {
                    id: listLoader
                    anchors.fill: parent
                    sourceComponent: root.panel.source === "Mine" ? mineList : funList
                    onLoaded: if (listScope.activeFocus && sourcePicker.currentItem)
                        sourcePicker.currentItem.forceActiveFocus(Qt.TabFocusReason)
                }
            }
            // Qt 6.4's Loader cannot create bound components, so this file stays unbound
            // and the components it loads reach the ids around them by context (the
            // linter calls that unqualified access).
            // qmllint disable unqualified
            Component {
                id: mineList
                MySoundList { sounds: root.mySounds }
            }
            Component {
                id: funList
                FunSoundList {
                    objectName: "funSounds"
                    app: root.app
                    codes: root.selectedCodes
                }
            }
            // qmllint enable unqualified

            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                RowLayout {
                    Layout.fillWidth: true
                    Label { text: qsTr("Volume") }
                    Item { Layout.fillWidth: true }
                    Label {
                        text: root.panel.volumeText
                        font: Theme.numbers
                        color: Theme.secondaryText
                    }
                }
                ValueSlider {
                    id: volumeSlider
                    objectName: "volumeSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 1.5
                    // This Qt tells screen readers nothing of a control being off: say why here.
                    Accessible.description: enabled ? "" : qsTr("Give the key its own sound to change its volume.")
                    value: root.panel.volume
                    enabled: root.panel.hasOwnSound
                    onMoved: root.panel.setVolume(value)
                    Accessible.name: qsTr("Volume")
                }
                Label {
                    Layout.fillWidth: true
                    visible: !root.panel.hasOwnSound
                    text: qsTr("Give the key its own sound to change its volume.")
                    font: Theme.caption
                    color: Theme.secondaryText
                    wrapMode: Text.WordWrap
                }
            }

            Button {
                id: resetButton
                Layout.fillWidth: true
                text: qsTr("Reset to base sound")
                palette.buttonText: Theme.destructiveText
                contentItem: RowLayout {
                    spacing: 6
                    Item { Layout.fillWidth: true }
                    SymbolIcon {
                        name: "arrow.uturn.backward"
                        implicitWidth: 12
                        implicitHeight: 12
                        color: resetButton.enabled ? Theme.destructiveText : Theme.tertiaryText
                    }
                    Label {
                        text: resetButton.text
                        color: resetButton.enabled ? Theme.destructiveText : Theme.tertiaryText
                    }
                    Item { Layout.fillWidth: true }
                }
                enabled: root.panel.hasOwnSound
                objectName: "resetButton"
                // The button turns off once pressed: the focus goes on to Preview.
                onClicked: {
                    const hadFocus = activeFocus
                    root.panel.resetToBase()
                    if (hadFocus)
                        previewButton.forceActiveFocus(Qt.TabFocusReason)
                }
                Accessible.name: text
                Accessible.description: enabled ? "" : qsTr("The key already plays the base sound.")
            }
        }
    }
}
