pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Settings

// The sound on/off shortcut: a recorder button, or where nothing can bind a
// global shortcut, the command to bind in the desktop's own settings.
ColumnLayout {
    id: row

    required property ShortcutRecorderModel recorder

    spacing: 4

    SettingRow {
        icon: "command"
        color: Theme.indigo
        title: qsTr("Sound on/off shortcut")
        subtitle: row.recorder.subtitle
        // Nothing can bind keys here: no recorder, the command below instead.
        control: Button {
            id: recordButton
            visible: !row.recorder.needsCommand
            implicitWidth: Math.max(150, implicitContentWidth + leftPadding + rightPadding)
            text: row.recorder.text
            checkable: false
            highlighted: row.recorder.recording
            onClicked: row.recorder.recording ? row.recorder.stopRecording() : row.recorder.startRecording()
            onActiveFocusChanged: if (!activeFocus) row.recorder.stopRecording()
            Keys.onPressed: (event) => { event.accepted = row.recorder.keyPressed(event.key, event.modifiers) }
            Accessible.name: qsTr("Sound on/off shortcut: %1").arg(row.recorder.text)
            Accessible.description: qsTr("Press to record. Escape cancels, Backspace clears.")
        }
    }

    Label {
        Layout.fillWidth: true
        Layout.leftMargin: 38
        visible: row.recorder.hint.length > 0
        text: row.recorder.hint
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.noticeText
        wrapMode: Text.Wrap
    }

    // Nothing could bind the keys: the user binds the command instead.
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 38
        Layout.bottomMargin: 4
        visible: row.recorder.needsCommand
        spacing: 4

        Label {
            Layout.fillWidth: true
            text: qsTr("This desktop doesn't let Tacta bind a shortcut. Bind this command to a key in your desktop's keyboard settings:")
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            TextField {
                id: commandField
                Layout.fillWidth: true
                readOnly: true
                selectByMouse: true
                text: row.recorder.command
                font: Theme.numbers
                Accessible.name: qsTr("Command to bind")
            }
            Button {
                text: qsTr("Copy")
                onClicked: { commandField.selectAll(); commandField.copy(); commandField.deselect() }
                Accessible.name: qsTr("Copy the command")
            }
            Button {
                visible: row.recorder.canOpenSettings
                text: qsTr("Keyboard Settings…")
                onClicked: row.recorder.openShortcutSettings()
                Accessible.name: qsTr("Open the desktop's keyboard settings")
            }
        }
    }
}
