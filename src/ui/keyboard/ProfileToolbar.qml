pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// The active profile, its base switch and the profile actions, with the name
// sheet and the delete confirmation they open. On a narrow page the groups
// wrap onto further lines instead of running past the edge.
GridLayout {
    id: root
    required property ProfileToolbarModel toolbar
    // Whatever the toolbar ends with (the fun-pack button).
    default property alias trailing: trailingSlot.data
    readonly property bool dialogOpen: nameDialog.visible || deleteDialog.visible

    readonly property real groupsWidth: profileGroup.implicitWidth + baseGroup.implicitWidth
                                        + trailingSlot.implicitWidth + 2 * columnSpacing
    // The room the toolbar's holder gives it (its own width follows the columns).
    readonly property real room: parent ? parent.width : width
    columns: room >= groupsWidth ? 4 : room >= profileGroup.implicitWidth + baseGroup.implicitWidth + columnSpacing ? 2 : 1
    columnSpacing: 18
    rowSpacing: 8

    RowLayout {
        id: profileGroup
        spacing: 12
        Label {
            text: qsTr("Profile")
        }
        ChoiceBox {
            id: profilePicker
            objectName: "profilePicker"
            model: root.toolbar.profiles
            textRole: "name"
            valueRole: "profileId"
            currentIndex: root.toolbar.activeIndex
            onActivated: index => root.toolbar.activeIndex = index
            Accessible.name: qsTr("Profile")
            delegate: ComboChoice {
                required property string name
                combo: profilePicker
                text: name
            }
        }
        ToolButton {
            id: menuButton
            objectName: "profileActionsButton"
            text: qsTr("Profile actions")
            contentItem: SymbolIcon {
                name: "ellipsis.circle"
                implicitWidth: Theme.iconSize
                implicitHeight: Theme.iconSize
                color: Theme.text
            }
            onClicked: profileMenu.toggle()
            Accessible.name: qsTr("New, rename, duplicate or delete profiles")
            ToolTip.visible: hovered
            ToolTip.delay: 700
            ToolTip.text: qsTr("New, rename, duplicate or delete profiles")

            NamedMenu {
                id: profileMenu
                title: qsTr("Profile actions")
                y: menuButton.height
                MenuItem { text: qsTr("New Profile…"); onTriggered: root.toolbar.openSheet("new") }
                MenuItem { text: qsTr("Rename…"); onTriggered: root.toolbar.openSheet("rename") }
                MenuItem { text: qsTr("Duplicate…"); onTriggered: root.toolbar.openSheet("duplicate") }
                MenuSeparator {}
                MenuItem {
                    text: qsTr("Delete…")
                    enabled: root.toolbar.canDelete
                    objectName: "deleteProfileItem"
                    palette.text: enabled ? Theme.destructiveText : Theme.tertiaryText
                    onTriggered: root.toolbar.openDelete()
                }
            }
        }
    }
    RowLayout {
        id: baseGroup
        spacing: 12
        Label {
            text: qsTr("Base")
        }
        ChoiceBox {
            id: basePicker
            objectName: "basePicker"
            model: root.toolbar.basePacks
            textRole: "name"
            valueRole: "packId"
            currentIndex: root.toolbar.baseIndex
            onActivated: index => root.toolbar.baseIndex = index
            Accessible.name: qsTr("Base switch")
            // Not over the open list: it would take the Escape that closes the list.
            ToolTip.visible: hovered && !popup.visible
            ToolTip.delay: 700
            ToolTip.text: qsTr("Every key without its own sound uses the base switch")
            delegate: ComboChoice {
                id: baseChoice
                required property string name
                required property bool isHeader
                combo: basePicker
                text: name
                // A kind's heading, not a choice: no check box either.
                enabled: !isHeader
                checkable: !isHeader
                font.weight: isHeader ? Font.Bold : current ? Font.DemiBold : Font.Normal
                // Readers hear a heading, not a disabled entry (Qt 6.4 keeps
                // an entry's role whatever it declares, so the heading is an
                // item of its own over it).
                Accessible.ignored: isHeader
                Item {
                    anchors.fill: parent
                    visible: baseChoice.isHeader
                    Accessible.role: Accessible.Heading
                    Accessible.name: baseChoice.name
                }
            }
        }
    }
    Item {
        Layout.fillWidth: true
        visible: root.columns === 4
    }
    Item {
        id: trailingSlot
        implicitWidth: childrenRect.width
        implicitHeight: childrenRect.height
    }

    ProfileNameDialog {
        id: nameDialog
        toolbar: root.toolbar
    }
    ConfirmDialog {
        id: deleteDialog
        question: root.toolbar.deleteTitle
        message: root.toolbar.deleteMessage
        actionText: qsTr("Delete")
        onConfirmed: root.toolbar.confirmDelete()
        onDismissed: root.toolbar.closeDelete()
        Connections {
            target: root.toolbar
            function onDeleteChanged() {
                if (root.toolbar.deleteOpen)
                    deleteDialog.open()
                else
                    deleteDialog.close()
            }
        }
    }
}
