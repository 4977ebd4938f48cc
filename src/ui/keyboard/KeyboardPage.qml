pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard
import Tacta.Packs

// The Keyboard page: the profile toolbar, the drawn keyboard whose keys are
// picked by clicking or pressing them, the keys with their own sound and the
// panel that changes the selected keys' sound.
Pane {
    id: root
    required property ViewContext app
    // The page's own state: selection, dialogs (screenshots and tests open them).
    readonly property KeyboardPageModel model: page
    // Where the focus goes when the page is shown: the drawn keyboard, so a
    // key pressed first selects that key and reaches no other control.
    readonly property Item initialFocus: keyboardView

    padding: 0
    implicitWidth: 1000
    implicitHeight: 720
    // Side by side while the keyboard keeps a usable size next to the panel;
    // on a narrower page the panel goes under the keyboard.
    readonly property bool wide: width >= 760

    KeyboardPageModel {
        id: page
        app: root.app
        shown: root.visible
    }

    // Real key presses select drawn keys while this page has the keyboard.
    KeyPressFilter {
        window: root.Window.window
        keyboard: keyboardView
        page: page
        active: root.visible
        dialogOpen: toolbar.dialogOpen || summary.dialogOpen
    }

    // No control that went away keeps the keyboard focus (a popup gives it
    // back to the control it came from, which may be hidden by then): the
    // keys go to the drawn keyboard again.
    function focusKeyboardIfHidden() {
        const item = root.Window.activeFocusItem
        if (!item || !root.visible || item.visible)
            return
        for (let p = item; p; p = p.parent) {
            if (p === root) {
                keyboardView.forceActiveFocus(Qt.OtherFocusReason)
                return
            }
        }
    }
    Connections {
        target: root.Window.window
        function onActiveFocusItemChanged() { root.focusKeyboardIfHidden() }
    }
    // Tab and the page's lists never leave the focus out of sight.
    readonly property FocusScroller focusScroller: FocusScroller { flickable: work }

    // Held outside the deferred contentItem so the ids inside are set at once.
    contentItem: contentLayout
    readonly property ColumnLayout contentLayout: ColumnLayout {
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 24
            Layout.rightMargin: 24
            Layout.topMargin: 24
            Layout.bottomMargin: 14
            spacing: 14

            PageHeader {
                Layout.fillWidth: true
                tab: "keyboard"
            }
            Card {
                Layout.fillWidth: true
                padding: 10
                ProfileToolbar {
                    id: toolbar
                    Layout.fillWidth: true
                    toolbar: page.toolbar
                    FunPackApplyButton {
                        objectName: "funPackButton"
                        app: root.app
                    }
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }

        RowLayout {
            id: workRow
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Flickable {
                id: work
                objectName: "workArea"
                Layout.fillWidth: true
                Layout.fillHeight: true
                contentHeight: column.implicitHeight + 48
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: column
                    x: 24
                    y: 24
                    width: work.width - 48
                    spacing: 10

                    KeyboardView {
                        id: keyboardView
                        Layout.fillWidth: true
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredHeight: width / (157 / 63)
                        badges: page.badges
                        badgeHelp: page.badgeHelp
                        selected: page.selection.codes
                        pressed: page.pressed.codes
                        accentHex: page.accentHex
                        takesFocusOnClick: true
                        onTap: (code, shift) => {
                            keyboardView.forceActiveFocus()
                            page.tap(code, shift)
                        }
                    }

                    HintRow {
                        Layout.fillWidth: true
                        Layout.maximumWidth: keyboardView.width
                        Layout.alignment: Qt.AlignHCenter
                        showsOtherSwitch: page.showsOtherSwitch
                    }

                    CustomKeysSummary {
                        id: summary
                        Layout.fillWidth: true
                        Layout.maximumWidth: keyboardView.width
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 8
                        keys: page.customKeys
                        onFocusLost: keyboardView.forceActiveFocus(Qt.OtherFocusReason)
                    }
                }
            }

            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 1
                color: Theme.separator
                visible: root.wide
            }
        }
    }

    // One panel, moved between the side of the page and the foot of the keyboard column.
    KeySoundPanel {
        id: panel
        objectName: "keySoundPanel"
        parent: root.wide ? workRow : column
        Layout.preferredWidth: root.wide ? 280 : -1
        Layout.fillWidth: !root.wide
        Layout.fillHeight: root.wide
        // Under the keyboard: room for the lists once keys are selected, the
        // guide's own height before.
        Layout.preferredHeight: root.wide || !page.panel.hasSelection ? -1 : 560
        Layout.topMargin: root.wide ? 0 : 8
        app: root.app
        panel: page.panel
        mySounds: page.mySounds
        selectedCodes: page.selection.codes
    }
}
