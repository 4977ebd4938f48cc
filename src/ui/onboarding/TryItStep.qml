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

    spacing: 14

    TryItModel {
        id: keys
        app: step.app
        // The window's keys, whichever control has focus.
        watched: step.Window.window
    }

    Item { Layout.fillHeight: true }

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

        TextArea {
            id: field
            placeholderText: "Start typing…"
            wrapMode: TextEdit.Wrap
            textFormat: TextEdit.PlainText
            font: Theme.title2
            focus: true
            background: Rectangle {
                radius: Theme.controlRadius
                color: Theme.base
                border.width: field.activeFocus ? Theme.focusWidth : 1
                border.color: field.activeFocus ? Theme.focusRing : Theme.cardStroke
            }
            Accessible.name: "Type here to try the sound"
            // Tab leaves the field, so the buttons stay reachable.
            KeyNavigation.priority: KeyNavigation.BeforeItem
            // Return types a line break here, ahead of the window's default action.
            Keys.onShortcutOverride: event => { event.accepted = event.key === Qt.Key_Return || event.key === Qt.Key_Enter }
            Keys.onTabPressed: event => { nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason); event.accepted = true }
            Keys.onBacktabPressed: event => { nextItemInFocusChain(false).forceActiveFocus(Qt.BacktabFocusReason); event.accepted = true }
            Component.onCompleted: forceActiveFocus()
        }
        FontMetrics { id: fontMetrics; font: Theme.title2 }
    }

    KeyboardView {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 420
        Layout.maximumWidth: 420
        Layout.fillWidth: true
        badges: ({})
        badgeHelp: ({})
        selected: []
        pressed: keys.pressed
        accentHex: keys.accentHex
        onTap: (code, shift) => keys.preview(code)
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 14

        NoticeLabel {
            visible: step.app.state.isEnabled
            icon: keys.count > 0 ? "checkmark.circle.fill" : "ear"
            tint: keys.count > 0 ? Theme.green : Theme.secondaryText
            text: keys.count > 0 ? keys.countText : "Waiting for your first key"
        }
        Button {
            visible: !step.app.state.isEnabled
            text: "Sound is off: turn it on"
            Accessible.name: text
            onClicked: step.app.state.isEnabled = true
        }
    }

    Label {
        objectName: "shortcutLine"
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: 480
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: step.app.toggleShortcutLine
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
    }

    Item { Layout.fillHeight: true }
}
