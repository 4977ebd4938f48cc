pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Settings

// "Mute in these apps": add a running application or one from the
// application folders; the muted ones are listed under the row.
ColumnLayout {
    id: list

    required property GeneralPageModel model

    spacing: 8

    SettingRow {
        icon: "speaker.slash.fill"
        color: Theme.red
        title: qsTr("Mute in these apps")
        subtitle: qsTr("Tacta goes quiet while one of these apps is in front.")
        enabled: list.model.perAppMuting
        control: [
            Button {
                id: runningButton
                text: qsTr("Running app")
                enabled: list.model.perAppMuting
                onClicked: {
                    list.model.runningApps.refresh()
                    runningMenu.popup(runningButton, 0, runningButton.height)
                }
                Accessible.name: qsTr("Mute a running app")
            },
            Button {
                objectName: "addAppButton"
                text: qsTr("Add App…")
                enabled: list.model.perAppMuting
                onClicked: list.openChooser()
                Accessible.name: qsTr("Add App…")
            }
        ]
    }

    Label {
        Layout.fillWidth: true
        Layout.leftMargin: 38
        visible: !list.model.perAppMuting
        text: list.model.perAppMutingNote
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.leftMargin: 38
        Layout.bottomMargin: 4
        visible: list.model.mutedApps.count > 0
        implicitHeight: rows.implicitHeight
        radius: 8
        color: Theme.withAlpha(Theme.base, 0.5)

        ColumnLayout {
            id: rows
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            Repeater {
                model: list.model.mutedApps
                delegate: RowLayout {
                    id: appRow

                    required property string appId
                    required property string name
                    required property url iconSource
                    required property bool located

                    Layout.fillWidth: true
                    Layout.topMargin: 5
                    Layout.bottomMargin: 5
                    Layout.leftMargin: 10
                    Layout.rightMargin: 10
                    spacing: Theme.spacingSmall

                    Image {
                        visible: appRow.located && String(appRow.iconSource).length > 0
                        source: appRow.iconSource
                        sourceSize.width: 18
                        sourceSize.height: 18
                        Layout.preferredWidth: 18
                        Layout.preferredHeight: 18
                        fillMode: Image.PreserveAspectFit
                    }
                    Label {
                        Layout.fillWidth: true
                        text: appRow.name
                        textFormat: Text.PlainText
                        font: Theme.body
                        color: Theme.text
                        elide: Text.ElideRight
                    }
                    Label {
                        Layout.maximumWidth: 260
                        text: appRow.appId
                        textFormat: Text.PlainText
                        font: Theme.caption
                        color: Theme.secondaryText
                        elide: Text.ElideMiddle
                    }
                    SymbolButton {
                        symbol: "xmark.circle.fill"
                        symbolSize: 16
                        symbolColor: Theme.secondaryText
                        help: qsTr("Stop muting in this app")
                        onClicked: list.model.mutedApps.remove(appRow.appId)
                        Accessible.name: qsTr("Stop muting %1").arg(appRow.name)
                    }
                }
            }
        }
    }

    NamedMenu {
        id: runningMenu
        title: qsTr("Running app")
        Instantiator {
            model: list.model.runningApps
            delegate: MenuItem {
                required property int index
                required property string title
                text: title
                onTriggered: list.model.runningApps.choose(index)
            }
            onObjectAdded: (index, object) => runningMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => runningMenu.removeItem(object)
        }
        MenuItem {
            enabled: false
            visible: list.model.runningApps.count === 0
            height: visible ? implicitHeight : 0
            text: qsTr("No apps with windows")
        }
    }

    // The chooser, loaded on first use (see AppChooserDialog.qml).
    Loader {
        id: chooserLoader
        objectName: "chooserLoader"
        onLoaded: list.openChooser()
        Connections {
            target: chooserLoader.item
            ignoreUnknownSignals: true
            function onAccepted() { list.model.mutedApps.addDesktopFiles((chooserLoader.item as AppChooserDialog).selectedFiles) }
        }
    }
    function openChooser() {
        if (chooserLoader.status !== Loader.Ready) {
            chooserLoader.source = Qt.resolvedUrl("AppChooserDialog.qml")
            return
        }
        const chooser = chooserLoader.item as AppChooserDialog
        chooser.currentFolder = list.model.applicationsFolder
        chooser.open()
    }
}
