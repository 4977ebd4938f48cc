import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.MySounds

// One of the user's sounds: play, name with inline rename, length, key use,
// assign menu, trim and delete; the trim editor opens underneath.
FocusScope {
    id: row

    required property MySoundsController controller
    required property UserSoundListModel sounds
    required property string soundId
    required property string name
    required property string durationText
    required property string keyTag
    required property bool recorded
    property bool isEditing: false

    signal toggleEdit()
    signal deleteRequested()

    property bool renaming: false

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight + 8

    function beginRename() {
        nameField.text = row.name
        row.renaming = true
        nameField.forceActiveFocus()
        nameField.selectAll()
    }
    // Every way out of the field but Escape keeps the typed name: Return,
    // Tab, a click anywhere else, another page, the row going away.
    function commitRename() {
        if (!row.renaming)
            return
        const hadFocus = nameField.activeFocus
        row.renaming = false
        row.controller.rename(row.soundId, nameField.text)
        if (hadFocus)
            nameLabel.forceActiveFocus(Qt.TabFocusReason)
    }
    function cancelRename() {
        const hadFocus = nameField.activeFocus
        row.renaming = false
        nameField.text = row.name
        if (hadFocus)
            nameLabel.forceActiveFocus(Qt.TabFocusReason)
    }

    // The row's first control takes the focus (after a neighbour went away).
    function focusFirst() {
        playButton.forceActiveFocus(Qt.TabFocusReason)
    }

    OutsidePress {
        item: nameField
        active: row.renaming
        onPressed: row.commitRename()
    }
    Component.onDestruction: row.commitRename()

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.topMargin: 4
        anchors.bottomMargin: 4
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 10

            SymbolButton {
                id: playButton
                symbol: "play.circle.fill"
                symbolSize: 22
                symbolColor: Theme.accent
                help: qsTr("Play")
                Accessible.name: qsTr("Play %1").arg(row.name)
                onClicked: row.controller.playSound(row.soundId)
            }
            SymbolIcon {
                objectName: "sourceSymbol"
                implicitWidth: 14
                implicitHeight: 14
                name: row.recorded ? "mic.fill" : "doc.fill"
                color: Theme.secondaryText
                Accessible.role: Accessible.Graphic
                Accessible.name: row.recorded ? qsTr("Recorded") : qsTr("Imported")
                HoverHandler { id: sourceHover }
                ToolTip.visible: sourceHover.hovered
                ToolTip.text: row.recorded ? qsTr("Recorded") : qsTr("Imported")
            }
            // The name a rename edits: editable text to screen readers. Not
            // a Label itself: Qt 6.4 reads every Label as static text,
            // whatever role it declares.
            Item {
                id: nameLabel
                objectName: "nameLabel"
                Layout.fillWidth: true
                Layout.minimumWidth: 60
                implicitWidth: nameText.implicitWidth
                implicitHeight: nameText.implicitHeight
                visible: !row.renaming
                activeFocusOnTab: true
                Accessible.role: Accessible.EditableText
                Accessible.editable: true
                Accessible.name: row.name
                Accessible.description: qsTr("Press F2 or Enter to rename")
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_F2 || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                        row.beginRename()
                        event.accepted = true
                    } else if (event.key === Qt.Key_Menu) {
                        contextMenu.popup(nameLabel, 0, nameLabel.height)
                        event.accepted = true
                    }
                }
                HoverHandler { id: nameHover }
                ToolTip.visible: nameHover.hovered
                ToolTip.delay: 600
                ToolTip.text: qsTr("Double-click to rename")
                TapHandler {
                    acceptedButtons: Qt.LeftButton
                    onDoubleTapped: row.beginRename()
                }
                TapHandler {
                    acceptedButtons: Qt.RightButton
                    onTapped: contextMenu.popup()
                }
                Label {
                    id: nameText
                    anchors.fill: parent
                    text: row.name
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    Accessible.ignored: true
                }
            }
            TextField {
                id: nameField
                objectName: "nameField"
                visible: row.renaming
                Layout.fillWidth: true
                Layout.maximumWidth: 240
                placeholderText: qsTr("Name")
                Accessible.name: qsTr("Name")
                onAccepted: row.commitRename()
                onActiveFocusChanged: if (!activeFocus) row.commitRename()
                Keys.onEscapePressed: row.cancelRename()
            }
            Item { Layout.fillWidth: true; visible: row.renaming }
            Label {
                objectName: "durationLabel"
                text: row.durationText
                // The desktop fonts draw digits tabular (see Theme.numbers).
                font: Theme.caption
                color: Theme.secondaryText
                Accessible.name: text
            }
            Label {
                visible: row.keyTag.length > 0
                text: row.keyTag
                font: Theme.caption
                leftPadding: 6
                rightPadding: 6
                topPadding: 2
                bottomPadding: 2
                Accessible.name: text
                background: Rectangle {
                    radius: height / 2
                    color: Theme.withAlpha(Theme.accent, 0.15)
                }
            }
            Button {
                id: assignButton
                text: qsTr("Assign to key\u2026")
                Accessible.name: qsTr("Assign %1 to a key").arg(row.name)
                Accessible.description: row.sounds.assignHelp
                ToolTip.visible: hovered
                ToolTip.delay: 600
                ToolTip.text: row.sounds.assignHelp
                onClicked: assignMenu.popup(assignButton, 0, assignButton.height)
                NamedMenu {
                    id: assignMenu
                    title: qsTr("Assign %1 to a key").arg(row.name)
                    Repeater {
                        model: [
                            { title: qsTr("Enter"), code: 36 },
                            { title: qsTr("Space"), code: 49 },
                            { title: qsTr("Backspace"), code: 51 },
                            { title: qsTr("Tab"), code: 48 },
                            { title: qsTr("Escape"), code: 53 }
                        ]
                        delegate: MenuItem {
                            required property var modelData
                            text: modelData.title
                            onTriggered: row.sounds.assignToKey(row.soundId, modelData.code) // qmllint disable unqualified
                        }
                    }
                    MenuSeparator {}
                    MenuItem {
                        text: qsTr("Other key\u2026 (Keyboard tab)")
                        onTriggered: row.sounds.openKeyboardPage()
                    }
                }
            }
            SymbolButton {
                id: trimButton
                objectName: "trimButton"
                symbol: "scissors"
                symbolSize: 16
                symbolColor: row.isEditing ? Theme.accent : Theme.text
                help: row.isEditing ? qsTr("Close the trim editor") : qsTr("Trim")
                Accessible.name: row.isEditing ? qsTr("Close the trim editor of %1").arg(row.name)
                                               : qsTr("Trim %1").arg(row.name)
                Accessible.checkable: true
                Accessible.checked: row.isEditing
                onClicked: row.toggleEdit()
            }
            SymbolButton {
                symbol: "trash"
                symbolSize: 16
                symbolColor: Theme.red
                help: qsTr("Delete")
                Accessible.name: qsTr("Delete %1").arg(row.name)
                onClicked: row.deleteRequested()
            }
        }

        Loader {
            Layout.fillWidth: true
            active: row.isEditing
            visible: active
            // Qt 6.4's Loader cannot create bound components, so this file stays unbound
            // and the components it loads reach the ids around them by context (the
            // linter calls that unqualified access).
            // qmllint disable unqualified
            sourceComponent: TrimEditor {
                objectName: "trimEditor"
                controller: row.controller
                soundId: row.soundId
                soundName: row.name
                // Focus goes back to the button that opened the editor.
                onClose: (byKey) => {
                    const hadFocus = activeFocus
                    row.toggleEdit()
                    if (hadFocus)
                        trimButton.forceActiveFocus(byKey ? Qt.TabFocusReason : Qt.OtherFocusReason)
                }
            }
            // qmllint enable unqualified
        }
    }

    NamedMenu {
        id: contextMenu
        objectName: "nameMenu"
        title: row.name
        MenuItem {
            text: qsTr("Rename")
            onTriggered: row.beginRename()
        }
    }
}
