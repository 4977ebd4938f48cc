pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// A question before something is lost: the title names what, the message says
// what goes and what stays, one destructive action. Escape dismisses.
Dialog {
    id: root
    property string question
    property string message
    property string actionText

    signal confirmed()
    signal dismissed()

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
    title: root.question
    header: null
    // No button box: the buttons are in the content (the style's hidden one
    // reads as an unnamed page tab list).
    footer: null

    // Screen readers read the dialog's own item, which Qt leaves unnamed.
    function nameForReaders() {
        const item = root.contentItem ? root.contentItem.parent : null
        if (item)
            item.Accessible.name = root.title
    }
    onTitleChanged: nameForReaders()
    onAboutToShow: nameForReaders()
    onOpened: cancelButton.forceActiveFocus(Qt.TabFocusReason)
    onRejected: dismissed()
    onClosed: dismissed()

    ColumnLayout {
        anchors.fill: parent
        spacing: 12
        Label {
            Layout.maximumWidth: 360
            text: root.question
            textFormat: Text.PlainText
            font: Theme.headline
            color: Theme.text
            wrapMode: Text.WordWrap
                }
        Label {
            Layout.maximumWidth: 360
            text: root.message
            textFormat: Text.PlainText
            color: Theme.text
            wrapMode: Text.WordWrap
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            Button {
                id: cancelButton
                text: qsTr("Cancel")
                onClicked: root.close()
                        }
            Button {
                text: root.actionText
                palette.buttonText: Theme.destructiveText
                onClicked: root.confirmed()
                        }
        }
    }
}
