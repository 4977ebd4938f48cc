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
    // Whether a tap selects the key; where it only plays it, readers hear
    // no selection either.
    property bool selectable: true

    // A click (or a screen reader's press) on a key; Shift as it was held.
    signal tap(int code, bool shift)

    // Whether a click on a key takes the focus to the keyboard (the Keyboard
    // page; in the first run the typing field keeps it). Taken so, the focus
    // shows no ring, as a click on a control shows none, until it leaves.
    property bool takesFocusOnClick: false
    property bool focusedByPointer: false
    onActiveFocusChanged: if (!activeFocus) focusedByPointer = false
    function focusByPointer() {
        focusedByPointer = true
        forceActiveFocus(Qt.MouseFocusReason)
    }

    // The key Ctrl+arrows last moved to: keys that pressing cannot pick (Tab,
    // the modifiers) are reached from the keyboard this way.
    property int cursor: -1
    property bool moving: false
    onSelectedChanged: if (!moving && selected.indexOf(cursor) < 0) cursor = -1

    // Ctrl+arrow taps the key beside the last one (Ctrl+Shift+arrow adds or
    // removes it, as a Shift-click does); plain arrows are keys like any other.
    function step(arrowKey, shift) {
        const from = cursor >= 0 ? cursor : (selected.length > 0 ? selected[0] : -1)
        const next = canvas.keyBeside(from, arrowKey)
        if (next < 0)
            return
        moving = true
        cursor = next
        tap(next, shift)
        moving = false
    }
    Keys.onPressed: (event) => {
        const arrow = event.key === Qt.Key_Left || event.key === Qt.Key_Right
                   || event.key === Qt.Key_Up || event.key === Qt.Key_Down
        if (arrow && (event.modifiers & Qt.ControlModifier)) {
            step(event.key, (event.modifiers & Qt.ShiftModifier) !== 0)
            event.accepted = true
        }
    }

    implicitWidth: 720
    implicitHeight: width / (157 / 63)
    activeFocusOnTab: true

    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Keyboard")
    Accessible.description: selectable ? qsTr("Press a key to select it; Ctrl+arrow keys move the selection")
                                       : qsTr("Press a key to hear its sound")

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
        focusedCode: root.activeFocus ? root.cursor : -1
        onTapped: (code, shift) => {
            if (root.takesFocusOnClick)
                root.focusByPointer()
            root.tap(code, shift)
        }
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
            Accessible.selectable: root.selectable
            Accessible.selected: root.selectable && root.selected.indexOf(code) >= 0
            Accessible.onPressAction: root.tap(code, false)
        }
    }
}
