pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Updates

// The update window's content: a found update with its release notes, the
// download's progress, the ready update, or what went wrong.
Pane {
    id: view

    required property UpdateSession session
    property UpdateWindowModel model: UpdateWindowModel {}
    readonly property int sessionState: session ? session.state : UpdateSession.Idle

    Binding { target: view.model; property: "session"; value: view.session }

    implicitWidth: 540
    implicitHeight: layout.implicitHeight + 2 * padding
    padding: 20

    ColumnLayout {
        id: layout
        anchors.fill: parent
        spacing: Theme.spacing

        RowLayout {
            Layout.fillWidth: true
            spacing: 14
            IconBadge {
                Layout.alignment: Qt.AlignTop
                systemName: view.sessionState === UpdateSession.Failed ? "exclamationmark.triangle.fill" : "arrow.down.circle.fill"
                color: view.sessionState === UpdateSession.Failed ? Theme.orange : Theme.blue
                size: 48
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingTiny
                Label {
                    objectName: "updateTitle"
                    Layout.fillWidth: true
                    text: view.model.title
                    textFormat: Text.PlainText
                    font: Theme.headline
                    color: Theme.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "updateMessage"
                    Layout.fillWidth: true
                    visible: text.length > 0
                    text: view.model.message
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: Theme.secondaryText
                    wrapMode: Text.Wrap
                }
            }
        }

        // Release notes come from the feed: shown as plain text.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 200
            visible: view.sessionState === UpdateSession.Found
            radius: Theme.cardRadius
            color: Theme.base
            border.width: 1
            border.color: Theme.cardStroke
            clip: true
            ScrollView {
                id: notes
                objectName: "releaseNotes"
                anchors.fill: parent
                anchors.margins: 1
                contentWidth: availableWidth
                activeFocusOnTab: true
                focusPolicy: Qt.StrongFocus
                Accessible.name: qsTr("Release notes")
                Keys.onUpPressed: ScrollBar.vertical.decrease()
                Keys.onDownPressed: ScrollBar.vertical.increase()
                Label {
                    width: notes.availableWidth
                    padding: 12
                    text: view.session ? view.session.releaseNotes : ""
                    textFormat: Text.PlainText
                    font: Theme.callout
                    color: Theme.text
                    wrapMode: Text.Wrap
                }
            }
        }

        ColumnLayout {
            Layout.fillWidth: true
            visible: view.sessionState === UpdateSession.Downloading
            spacing: Theme.spacingTiny
            ProgressBar {
                objectName: "downloadProgress"
                Layout.fillWidth: true
                from: 0
                to: 1
                indeterminate: view.model.progress < 0
                value: Math.max(0, view.model.progress)
                Accessible.name: qsTr("Download progress")
            }
            Label {
                objectName: "downloadBytes"
                text: view.model.progressText
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: Theme.spacingSmall
            spacing: Theme.spacingSmall

            UpdateButton {
                objectName: "skipButton"
                visible: view.sessionState === UpdateSession.Found
                text: qsTr("Skip This Version")
                onClicked: view.session.skipThisVersion()
            }
            Item { Layout.fillWidth: true }
            UpdateButton {
                objectName: "remindButton"
                visible: view.sessionState === UpdateSession.Found
                text: qsTr("Remind Me Later")
                onClicked: view.session.remindLater()
            }
            UpdateButton {
                objectName: "installButton"
                visible: view.sessionState === UpdateSession.Found
                prominent: true
                text: qsTr("Install Update")
                onClicked: view.session.install()
            }
            UpdateButton {
                objectName: "cancelButton"
                visible: view.sessionState === UpdateSession.Downloading
                text: qsTr("Cancel")
                onClicked: view.session.cancel()
            }
            UpdateButton {
                objectName: "relaunchButton"
                visible: view.sessionState === UpdateSession.Ready
                prominent: true
                text: qsTr("Install and Relaunch")
                onClicked: view.session.installAndRelaunch()
            }
            UpdateButton {
                objectName: "okButton"
                visible: view.sessionState === UpdateSession.Failed || view.sessionState === UpdateSession.Idle
                prominent: true
                text: qsTr("OK")
                onClicked: view.session.dismiss()
            }
        }
    }
}
