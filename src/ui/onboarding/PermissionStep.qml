pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// Lets Tacta read the keyboard on Wayland (on X11 nothing is needed), or says
// that no keyboard was found.
ColumnLayout {
    id: step

    required property ViewContext app
    // Undefined: as found on this computer.
    property var helperInstalled: undefined
    // Pictures of the step: "waiting" or "slow" as after a request.
    property string shownAs

    // The window centres the page: no spacers, whose spacing the slow state
    // cannot spare at the window's size.
    spacing: 10

    PermissionStepModel {
        id: model
        state: step.app.state
        Component.onCompleted: {
            if (step.helperInstalled !== undefined) {
                helperInstalled = step.helperInstalled
                revokeHelperInstalled = step.helperInstalled
            }
            if (step.shownAs !== "")
                showAsked(step.shownAs === "slow")
        }
    }

    StepHeader {
        Layout.fillWidth: true
        icon: model.icon
        color: Theme.namedColor(model.color)
        title: model.title
        // Two commands to show: the badge goes beside the title.
        compact: step.showsCommand && model.takeBackWay === "command"
        subtitle: model.subtitle
    }

    // Where the page shows a command, the password box is no longer the way
    // on: its picture gives the room to the command.
    readonly property bool showsCommand: model.phase === "manual" || model.phase === "refused" || model.phase === "slow"

    AuthDialogMock {
        Layout.alignment: Qt.AlignHCenter
        visible: model.phase !== "noKeyboard" && !step.showsCommand
        granted: model.phase === "granted"
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 10
        visible: model.primaryText !== "" || model.statusText !== ""

        ProminentButton {
            visible: model.primaryText !== ""
            Layout.minimumWidth: 180
            text: model.primaryText
            Accessible.name: text
            onClicked: model.ask()
        }
        BusyIndicator {
            visible: model.phase === "waiting"
            running: visible
            implicitWidth: 20
            implicitHeight: 20
        }
        NoticeLabel {
            icon: model.phase === "granted" ? "checkmark.circle.fill"
                : model.phase === "slow" || model.phase === "refused" ? "exclamationmark.circle.fill" : "ear"
            tint: model.phase === "granted" ? Theme.green
                : model.phase === "slow" || model.phase === "refused" ? Theme.orange : Theme.secondaryText
            font: model.phase === "granted" ? Theme.callout : Theme.caption
            text: model.statusText
            visible: text !== ""
        }
    }

    Label {
        Layout.fillWidth: true
        Layout.maximumWidth: 520
        Layout.alignment: Qt.AlignHCenter
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        text: model.helpText
        visible: text !== ""
    }

    CommandBox {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        visible: step.showsCommand
        command: model.command
        label: "Command that allows keyboard access"
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 10
        visible: model.phase !== "granted" && model.phase !== "notAsked"
        Button {
            objectName: "checkAgain"
            text: "Check again"
            Accessible.name: text
            onClicked: model.checkAgain()
        }
        Button {
            objectName: "restartButton"
            visible: model.phase === "slow"
            text: "Restart Tacta"
            Accessible.name: text
            onClicked: model.restart()
        }
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 4
        visible: model.phase === "waiting" && model.offersRestart
        Label {
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
            text: "Allowed it and nothing happens?"
        }
        LinkButton {
            objectName: "restartLink"
            text: "Restart Tacta"
            symbol: "arrow.triangle.2.circlepath"
            onClicked: model.restart()
        }
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 10
        visible: model.takeBackWay === "button"
        Label {
            Layout.maximumWidth: 400
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
            text: model.takeBackText
        }
        Button {
            text: "Take Back Access…"
            Accessible.name: text
            onClicked: model.takeBack()
        }
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.caption2
        color: Theme.secondaryText
        visible: model.takeBackWay === "command"
        text: "To take it back later, run:"
    }
    CommandBox {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: true
        visible: model.takeBackWay === "command"
        command: model.revokeCommand
        label: "Command that takes keyboard access back"
    }

}
