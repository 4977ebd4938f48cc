pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design
import Tacta.Keyboard

// The drawn keyboard of the built-in layout. Properties in (plain values),
// `tap` out: it changes nothing itself. Keys with a badge, selected keys and
// pressed keys are keyed by their codes.
FocusScope {
    id: root

    // {"36": {kind: "pack" | "fun" | "mine", swatch: "#RRGGBB"}}
    property var badges: ({})
    // {"36": "Enter: Pop · Bubbles"}; a key without one shows its name.
    property var badgeHelp: ({})
    property var selected: []
    property var pressed: []
    property string accentHex: "#888888"

    // A click (or a screen reader's press) on a key; Shift as it was held.
    signal tap(int code, bool shift)

    implicitWidth: 720
    implicitHeight: width / (157 / 63)
    activeFocusOnTab: true

    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Keyboard")

    KeyboardCanvas {
        id: canvas
        objectName: "keyboardCanvas"
        x: -shadowLeft
        y: -shadowTop
        width: root.width + 2 * shadowLeft
        height: root.height + shadowTop + shadowBottom
        keyboardWidth: Math.max(1, root.width)
        badges: root.badges
        selected: root.selected
        pressed: root.pressed
        accentHex: root.accentHex
        dark: Theme.dark
        systemAccent: Theme.accent
        onTapped: (code, shift) => root.tap(code, shift)
    }

    ToolTip {
        id: tip
        readonly property int code: canvas.hoveredCode
        readonly property rect area: code >= 0 ? canvas.keyRect(code) : Qt.rect(0, 0, 0, 0)
        parent: canvas
        x: area.x
        y: area.y + area.height + 4
        delay: 700
        visible: code >= 0 && text.length > 0
        text: code < 0 ? "" : (root.badgeHelp[String(code)] ?? canvas.keyName(code))
        contentItem: Label {
            text: tip.text
            textFormat: Text.PlainText
            font: Theme.caption
        }
    }

    // One accessible button per key, over its cap.
    Repeater {
        model: KeyboardLayoutModel {}
        delegate: Item {
            required property int code
            required property string name
            readonly property rect area: canvas.keyboardWidth > 0 ? canvas.keyRect(code) : Qt.rect(0, 0, 0, 0)
            readonly property bool marked: root.badges[String(code)] !== undefined

            x: canvas.x + area.x
            y: canvas.y + area.y
            width: area.width
            height: area.height
            Accessible.role: Accessible.Button
            Accessible.name: marked ? qsTr("%1, own sound").arg(name) : name
            Accessible.selectable: true
            Accessible.selected: root.selected.indexOf(code) >= 0
            Accessible.onPressAction: root.tap(code, false)
        }
    }
}
