import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// The active profile, its base switch and the profile actions, with the name
// sheet and the delete confirmation they open. In one row, or where that does
// not fit, the base switch and the trailing button in a second row.
GridLayout {
    id: root
    required property ProfileToolbarModel toolbar
    // Whatever the toolbar ends with (the fun-pack button).
    default property alias trailing: trailingSlot.data
    readonly property bool dialogOpen: nameDialog.visible || deleteDialog.visible

    readonly property real rowWidth: profileLabel.implicitWidth + profilePicker.implicitWidth + menuButton.implicitWidth
        + baseLabel.implicitWidth + 6 + basePicker.implicitWidth + trailingSlot.implicitWidth + 6 * columnSpacing
    // From the room the parent gives: the toolbar's own width never drops
    // below one row's.
    readonly property bool twoRows: parent !== null && parent.width > 0 && parent.width < rowWidth

    columns: twoRows ? 3 : 7
    columnSpacing: 12
    rowSpacing: 8

    Label {
        id: profileLabel
        text: qsTr("Profile")
    }
    ComboBox {
        id: profilePicker
        model: root.toolbar.profiles
        textRole: "name"
        valueRole: "profileId"
        currentIndex: root.toolbar.activeIndex
        onActivated: index => root.toolbar.activeIndex = index
        Accessible.name: qsTr("Profile")
    }
    ToolButton {
        id: menuButton
        text: qsTr("Profile actions")
        contentItem: SymbolIcon {
            name: "ellipsis.circle"
            implicitWidth: Theme.iconSize
            implicitHeight: Theme.iconSize
            color: Theme.text
        }
        onClicked: profileMenu.opened ? profileMenu.close() : profileMenu.open()
        Accessible.name: qsTr("New, rename, duplicate or delete profiles")
        ToolTip.visible: hovered
        ToolTip.delay: 700
        ToolTip.text: qsTr("New, rename, duplicate or delete profiles")

        Menu {
            id: profileMenu
            y: menuButton.height
            MenuItem { text: qsTr("New Profile…"); onTriggered: root.toolbar.openSheet("new") }
            MenuItem { text: qsTr("Rename…"); onTriggered: root.toolbar.openSheet("rename") }
            MenuItem { text: qsTr("Duplicate…"); onTriggered: root.toolbar.openSheet("duplicate") }
            MenuSeparator {}
            MenuItem {
                text: qsTr("Delete…")
                enabled: root.toolbar.canDelete
                palette.windowText: Theme.red
                onTriggered: root.toolbar.openDelete()
            }
        }
    }
    Label {
        id: baseLabel
        Layout.leftMargin: root.twoRows ? 0 : 6
        text: qsTr("Base")
    }
    ComboBox {
        id: basePicker
        objectName: "basePicker"
        model: root.toolbar.basePacks
        textRole: "name"
        valueRole: "packId"
        currentIndex: root.toolbar.baseIndex
        onActivated: index => root.toolbar.baseIndex = index
        Accessible.name: qsTr("Base switch")
        ToolTip.visible: hovered
        ToolTip.delay: 700
        ToolTip.text: qsTr("Every key without its own sound uses the base switch")
        delegate: ItemDelegate {
            required property int index
            required property string name
            required property bool isHeader
            width: basePicker.width
            text: name
            enabled: !isHeader
            font.bold: isHeader
            highlighted: basePicker.highlightedIndex === index
        }
    }
    Item {
        Layout.fillWidth: true
        visible: !root.twoRows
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
