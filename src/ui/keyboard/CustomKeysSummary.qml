pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// The keys of the active profile with their own sound, as chips; a click on a
// chip selects the key and plays it. "Reset all" asks first.
Pane {
    id: root
    required property CustomKeysModel keys
    readonly property bool dialogOpen: resetDialog.visible
    // A control that had the keyboard focus went away (the last key was reset).
    signal focusLost()
    function focusAfterQuestion() {
        if (!resetButton.visible)
            root.focusLost()
    }

    padding: 14
    background: Rectangle {
        radius: 12
        color: Theme.cardFill
    }

    ColumnLayout {
        width: root.availableWidth
        height: root.availableHeight
        spacing: 10

        RowLayout {
            Layout.fillWidth: true
            Label {
                text: qsTr("Keys with their own sound")
                font: Theme.headline
                Accessible.role: Accessible.Heading
            }
            Label {
                text: root.keys.count
                font: Theme.caption
                leftPadding: 6
                rightPadding: 6
                topPadding: 1
                bottomPadding: 1
                background: Rectangle {
                    radius: height / 2
                    color: Theme.pressedFill
                }
                Accessible.name: qsTr("%1 keys").arg(root.keys.count)
            }
            Item { Layout.fillWidth: true }
            Button {
                id: resetButton
                objectName: "resetAllButton"
                visible: root.keys.count > 0
                onVisibleChanged: if (!visible && activeFocus) root.focusLost()
                flat: true
                text: qsTr("Reset all")
                font: Theme.caption
                palette.buttonText: Theme.accent
                onClicked: root.keys.openReset()
                Accessible.name: qsTr("Reset all keys")
            }
        }

        GridLayout {
            id: grid
            Layout.fillWidth: true
            visible: root.keys.count > 0
            columns: Math.max(1, Math.floor((width + columnSpacing) / (190 + columnSpacing)))
            columnSpacing: 8
            rowSpacing: 8
            // Columns of one width: the layout would share the room out by
            // what each chip's text asks, leaving some under the minimum.
            readonly property real cellWidth: Math.floor((width - (columns - 1) * columnSpacing) / columns)

            Repeater {
                model: root.keys
                delegate: AbstractButton {
                    id: chip
                    required property int code
                    required property string keyName
                    required property string soundName
                    required property bool isSelected
                    required property string help

                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.preferredWidth: grid.cellWidth
                    padding: 6
                    focusPolicy: Qt.StrongFocus
                    onClicked: root.keys.selectChip(code)
                    Accessible.role: Accessible.Button
                    Accessible.name: keyName + ": " + soundName
                    Accessible.description: help
                    ToolTip.visible: hovered
                    ToolTip.delay: 700
                    ToolTip.text: help

                    background: Rectangle {
                        radius: 8
                        color: chip.isSelected ? Theme.withAlpha(Theme.accent, 0.18)
                                               : (chip.hovered ? Theme.hoverFill : Theme.withAlpha(Theme.text, 0.05))
                    }
                    contentItem: RowLayout {
                        spacing: 8
                        Label {
                            text: chip.keyName
                            font: Theme.caption
                            leftPadding: 7
                            rightPadding: 7
                            topPadding: 3
                            bottomPadding: 3
                            background: Rectangle {
                                radius: 5
                                color: Theme.base
                                border.width: 1
                                border.color: Theme.withAlpha(Theme.text, 0.15)
                            }
                        }
                        Label {
                            Layout.fillWidth: true
                            text: chip.soundName
                            textFormat: Text.PlainText
                            font: Theme.callout
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                }
            }
        }

        Label {
            Layout.fillWidth: true
            visible: root.keys.count === 0
            text: root.keys.emptyText
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.secondaryText
            wrapMode: Text.WordWrap
        }
    }

    ConfirmDialog {
        id: resetDialog
        question: root.keys.resetTitle
        message: root.keys.resetMessage
        actionText: qsTr("Reset All Keys")
        onConfirmed: root.keys.confirmReset()
        onDismissed: root.keys.closeReset()
        // The question closes with the focus handed back to where it was:
        // once the last key is reset (just after), that button is gone.
        onClosed: Qt.callLater(root.focusAfterQuestion) // qmllint disable type
        Connections {
            target: root.keys
            function onResetChanged() {
                if (root.keys.resetOpen)
                    resetDialog.open()
                else
                    resetDialog.close()
            }
        }
    }
}
