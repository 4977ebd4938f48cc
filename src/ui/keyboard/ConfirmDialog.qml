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

    onOpened: cancelButton.forceActiveFocus()
    onRejected: dismissed()
    onClosed: dismissed()

    contentItem: ColumnLayout {
        spacing: 12
        Label {
            Layout.maximumWidth: 360
            text: root.question
            textFormat: Text.PlainText
            font: Theme.headline
            color: Theme.text
            wrapMode: Text.WordWrap
            Accessible.role: Accessible.Heading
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
                Accessible.name: text
            }
            Button {
                text: root.actionText
                palette.buttonText: Theme.red
                onClicked: root.confirmed()
                Accessible.name: text
            }
        }
    }
}
