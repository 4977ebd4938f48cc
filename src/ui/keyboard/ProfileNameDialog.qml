pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// The sheet that names a new, renamed or duplicated profile. Return commits
// (only a name without a problem), Escape cancels.
Dialog {
    id: root
    required property ProfileToolbarModel toolbar

    modal: true
    anchors.centerIn: Overlay.overlay
    padding: 20
    background: Rectangle {
        color: Theme.window
        radius: Theme.cardRadius
        border.color: Theme.cardStroke
    }
    closePolicy: Popup.CloseOnEscape
    // The title names the dialog for screen readers; the content shows it.
    title: root.toolbar.sheetTitle
    header: null

    // Screen readers read the dialog's own item, which Qt leaves unnamed.
    function nameForReaders() {
        const item = root.contentItem ? root.contentItem.parent : null
        if (item)
            item.Accessible.name = root.title
    }
    onTitleChanged: nameForReaders()
    onAboutToShow: nameForReaders()
    onOpened: {
        field.forceActiveFocus()
        field.selectAll()
    }
    onClosed: toolbar.closeSheet()

    Connections {
        target: root.toolbar
        function onSheetChanged() {
            if (root.toolbar.sheet !== "" && !root.visible)
                root.open()
            else if (root.toolbar.sheet === "" && root.visible)
                root.close()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 12

        Label {
            text: root.toolbar.sheetTitle
            font: Theme.headline
            color: Theme.text
        }
        TextField {
            id: field
            Layout.preferredWidth: 260
            placeholderText: qsTr("Name")
            Accessible.name: qsTr("Profile name")
            text: root.toolbar.draftName
            onTextEdited: root.toolbar.draftName = text
            onAccepted: root.toolbar.commit()
        }
        Label {
            Layout.preferredWidth: 260
            text: root.toolbar.problem
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.noticeText
            wrapMode: Text.WordWrap
            opacity: root.toolbar.showsProblem ? 1 : 0
            Accessible.ignored: !root.toolbar.showsProblem
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                text: qsTr("Cancel")
                onClicked: root.toolbar.closeSheet()
            }
            Button {
                text: root.toolbar.commitLabel
                highlighted: true
                enabled: root.toolbar.canCommit
                onClicked: root.toolbar.commit()
            }
        }
    }
}
