pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard
import Tacta.Onboarding

// Type and hear it: a text field, the keys held down, and a count.
ColumnLayout {
    id: step

    required property ViewContext app
    // Typing goes to the field at once.
    readonly property Item initialFocus: field

    // The window places the page in the middle of its room: no spacers,
    // whose spacing a low window cannot spare.
    spacing: 14

    TryItModel {
        id: keys
        app: step.app
        // The window's keys, whichever control has focus.
        watched: step.Window.window
    }

    StepHeader {
        Layout.fillWidth: true
        icon: "music.note"
        color: Theme.pink
        title: "Try it"
        subtitle: "Type anything. You'll hear " + keys.switchName + " on every key, here and in every app."
    }

    ScrollView {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 480
        Layout.maximumWidth: 480
        Layout.fillWidth: true
        implicitHeight: Math.min(Math.max(field.implicitHeight, 2 * fontMetrics.height + 16), 3 * fontMetrics.height + 16)
        // Past three lines the text scrolls inside the frame: the frame is the
        // box's, not the text's, and nothing is drawn outside it.
        clip: true
        background: Rectangle {
            radius: Theme.controlRadius
            color: Theme.base
            border.width: field.activeFocus ? Theme.focusWidth : 1
            border.color: field.activeFocus ? Theme.focusRing : Theme.cardStroke
        }

        TextArea {
            id: field
            placeholderText: "Start typing…"
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: Theme.title3
            focus: true
            background: null
            Accessible.name: "Type here to try the sound"
            // Tab leaves the field, so the buttons stay reachable.
            KeyNavigation.priority: KeyNavigation.BeforeItem
            // Return types a line break here, ahead of the window's default action.
            Keys.onShortcutOverride: event => { event.accepted = event.key === Qt.Key_Return || event.key === Qt.Key_Enter }
            Keys.onTabPressed: event => { nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); event.accepted = true }
            Keys.onBacktabPressed: event => { nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); event.accepted = true }
            Component.onCompleted: forceActiveFocus()
        }
        FontMetrics { id: fontMetrics; font: Theme.title3 }
    }

    KeyboardView {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 420
        Layout.maximumWidth: 420
        Layout.fillWidth: true
        badges: ({})
        badgeHelp: ({})
        selected: []
        selectable: false
        pressed: keys.pressed
        accentHex: keys.accentHex
        onTap: (code, shift) => keys.preview(code)
    }

    // The status, then the shortcut that turns sound on and off, on one line.
    Row {
        id: statusRow
        Layout.alignment: Qt.AlignHCenter
        spacing: 14

        NoticeLabel {
            anchors.verticalCenter: statusRow.verticalCenter
            visible: step.app.state.isEnabled
            icon: keys.count > 0 ? "checkmark.circle.fill" : "ear"
            tint: keys.count > 0 ? Theme.green : Theme.secondaryText
            text: keys.count > 0 ? keys.countText : "Waiting for your first key"
        }
        Button {
            anchors.verticalCenter: statusRow.verticalCenter
            visible: !step.app.state.isEnabled
            text: "Sound is off: turn it on"
            font: Theme.caption
            Accessible.name: text
            onClicked: step.app.state.isEnabled = true
        }
        Label {
            objectName: "shortcutLine"
            anchors.verticalCenter: statusRow.verticalCenter
            // A long line (the command to bind) wraps beside the status.
            width: Math.min(implicitWidth, 400)
            wrapMode: Text.Wrap
            text: step.app.toggleShortcutLine
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
        }
    }
}
