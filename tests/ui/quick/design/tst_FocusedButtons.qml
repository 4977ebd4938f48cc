import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design

// What a window's focus ring does beyond drawing: Return presses the focused
// push button, and the ring shows wherever the focus was not given by a click.
Item {
    id: stage
    width: 500
    height: 400

    FocusRing { id: focusRing }

    // The window's default action, as the first-run window has one.
    property int defaultActions: 0
    property bool hasDefaultAction: true
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: stage.hasDefaultAction
        onActivated: stage.defaultActions += 1
    }

    TestCase {
        name: "FocusedButtons"
        when: windowShown

        Component {
            id: buttons
            Column {
                property int pressed: 0
                property int ownReturn: 0
                readonly property Button plain: plainButton
                readonly property ToolButton tool: toolButton
                readonly property Button toggle: toggleButton
                readonly property Button handled: handledButton
                readonly property ProminentButton prominent: prominentButton
                Button { id: plainButton; text: "Plain"; onClicked: parent.pressed += 1 }
                ToolButton { id: toolButton; text: "…"; onClicked: parent.pressed += 1 }
                Button { id: toggleButton; text: "Toggle"; checkable: true; onClicked: parent.pressed += 1 }
                ProminentButton { id: prominentButton; text: "Continue"; onClicked: parent.pressed += 1 }
                // A button with its own Return: pressed once, not twice.
                Button {
                    id: handledButton
                    text: "Own Return"
                    Keys.onReturnPressed: { parent.ownReturn += 1; parent.pressed += 1 }
                    onClicked: parent.pressed += 1
                }
            }
        }

        Component {
            id: dialogScene
            Item {
                anchors.fill: parent
                property int cancelled: 0
                property int committed: 0
                readonly property Button opener: openButton
                readonly property Dialog dialog: sheet
                readonly property Button cancel: cancelButton
                Button {
                    id: openButton
                    text: "Open"
                    onClicked: sheet.open()
                }
                Dialog {
                    id: sheet
                    modal: true
                    closePolicy: Popup.CloseOnEscape
                    anchors.centerIn: parent
                    onOpened: field.forceActiveFocus()
                    Column {
                        // Return in the field commits, as a name sheet's does.
                        TextField {
                            id: field
                            width: 160
                            onAccepted: { sheet.parent.committed += 1; sheet.close() }
                        }
                        Button {
                            id: cancelButton
                            text: "Cancel"
                            onClicked: { sheet.parent.cancelled += 1; sheet.close() }
                        }
                    }
                }
            }
        }

        function init() {
            stage.defaultActions = 0
            stage.hasDefaultAction = true
        }

        function test_returnPressesAFocusedPushButton_data() {
            return [
                { tag: "button, Return", button: "plain", key: Qt.Key_Return, pressed: 1, defaults: 0 },
                { tag: "button, keypad Enter", button: "plain", key: Qt.Key_Enter, pressed: 1, defaults: 0 },
                { tag: "tool button", button: "tool", key: Qt.Key_Return, pressed: 1, defaults: 0 },
                { tag: "prominent button", button: "prominent", key: Qt.Key_Return, pressed: 1, defaults: 0 },
                { tag: "own Return handler", button: "handled", key: Qt.Key_Return, pressed: 1, defaults: 0 },
                // A toggle is a choice: Return is the window's default action.
                { tag: "checkable button", button: "toggle", key: Qt.Key_Return, pressed: 0, defaults: 1 },
                // Space is every button's own.
                { tag: "button, Space", button: "plain", key: Qt.Key_Space, pressed: 1, defaults: 0 },
            ]
        }

        function test_returnPressesAFocusedPushButton(data) {
            const column = createTemporaryObject(buttons, stage)
            const button = column[data.button]
            button.forceActiveFocus(Qt.TabFocusReason)
            keyClick(data.key)
            compare(column.pressed, data.pressed, "presses of " + button.text)
            compare(stage.defaultActions, data.defaults, "default actions")
            verify(column.ownReturn <= 1)
        }

        // A focused Cancel takes Return; the field's Return commits.
        function test_returnInADialogGoesToTheFocusedControl_data() {
            return [
                { tag: "Cancel focused", onCancel: true, cancelled: 1, committed: 0 },
                { tag: "field focused", onCancel: false, cancelled: 0, committed: 1 },
            ]
        }

        function test_returnInADialogGoesToTheFocusedControl(data) {
            stage.hasDefaultAction = false
            const scene = createTemporaryObject(dialogScene, stage)
            scene.dialog.open()
            tryCompare(scene.dialog, "opened", true)
            if (data.onCancel)
                scene.cancel.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Return)
            tryCompare(scene.dialog, "visible", false)
            compare(scene.cancelled, data.cancelled)
            compare(scene.committed, data.committed)
        }

        function test_theRingShowsUnlessAClickGaveTheFocus_data() {
            return [
                { tag: "Tab", reason: Qt.TabFocusReason, ring: true },
                { tag: "Backtab", reason: Qt.BacktabFocusReason, ring: true },
                { tag: "placed by the program", reason: Qt.OtherFocusReason, ring: true },
                { tag: "the window active again", reason: Qt.ActiveWindowFocusReason, ring: true },
                { tag: "a popup closed", reason: Qt.PopupFocusReason, ring: true },
                { tag: "a click", reason: Qt.MouseFocusReason, ring: false },
            ]
        }

        function test_theRingShowsUnlessAClickGaveTheFocus(data) {
            const column = createTemporaryObject(buttons, stage)
            const button = column.plain
            button.forceActiveFocus(data.reason)
            compare(button.activeFocus, true)
            tryCompare(focusRing, "target", data.ring ? button : null)
            compare(findChild(focusRing, "focusRing").visible, data.ring)
        }

        // A real click: no ring.
        function test_aClickShowsNoRing() {
            const column = createTemporaryObject(buttons, stage)
            waitForRendering(column)
            mouseClick(column.plain)
            compare(column.plain.activeFocus, true)
            compare(column.pressed, 1)
            compare(focusRing.target, null)
        }

        Component {
            id: windowComponent
            // Dialogs give the focus back to an application window's content.
            ApplicationWindow {
                width: 400
                height: 300
                visible: true
                readonly property Button opener: openButton
                readonly property Dialog dialog: sheet
                readonly property FocusRing ring: windowRing
                Button {
                    id: openButton
                    text: "Open"
                    onClicked: sheet.open()
                }
                Dialog {
                    id: sheet
                    modal: true
                    anchors.centerIn: parent
                    onOpened: field.forceActiveFocus()
                    TextField { id: field; width: 160 }
                }
                FocusRing { id: windowRing }
            }
        }

        function test_theRingFollowsTheFocusBackFromADialog_data() {
            return [
                { tag: "opened with a click", click: true },
                { tag: "opened from the keyboard", click: false },
            ]
        }

        // However the dialog was opened, the control the focus returns to
        // after it closes shows the ring.
        function test_theRingFollowsTheFocusBackFromADialog(data) {
            const win = createTemporaryObject(windowComponent, stage)
            win.requestActivate()
            tryVerify(() => win.active)
            waitForRendering(win.contentItem)
            if (data.click) {
                mouseClick(win.opener)
            } else {
                win.opener.forceActiveFocus(Qt.TabFocusReason)
                win.opener.clicked()
            }
            tryCompare(win.dialog, "opened", true)
            tryVerify(() => win.activeFocusItem !== win.opener)
            win.dialog.close()
            tryCompare(win.dialog, "visible", false)
            tryVerify(() => win.activeFocusItem === win.opener, 3000, "the focus went to " + win.activeFocusItem)
            tryCompare(win.ring, "target", win.opener)
            verify(findChild(win.ring, "focusRing").visible)
        }
    }
}
