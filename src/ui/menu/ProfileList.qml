pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Menu

// The user's profiles, the active one checked; a click makes a profile the
// active one and the page stays open.
ColumnLayout {
    id: list

    required property ViewContext app

    spacing: 0

    ProfileListModel {
        id: profiles
        app: list.app
    }

    Repeater {
        model: profiles
        delegate: MenuChoiceRow {
            id: row

            required property int index
            required property var model

            Layout.fillWidth: true
            objectName: "profileChoice"
            chosen: row.model.checked
            Accessible.name: row.model.caption.length > 0 ? row.model.name + ", " + row.model.caption : row.model.name
            onClicked: profiles.select(row.index)

            Item {
                implicitWidth: 16
                implicitHeight: 12
                SymbolIcon {
                    anchors.centerIn: parent
                    width: 12
                    height: 12
                    name: "checkmark"
                    color: row.foreground
                    opacity: row.model.checked ? 1 : 0
                }
            }
            Label {
                Layout.fillWidth: true
                text: row.model.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                color: row.foreground
                font: Theme.body
            }
            Label {
                text: row.model.caption
                textFormat: Text.PlainText
                color: row.foreground
                opacity: 0.7
                font: Theme.caption
            }
        }
    }

    Rectangle {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        implicitHeight: 1
        color: Theme.separator
    }

    MenuRow {
        id: edit
        Layout.fillWidth: true
        Accessible.name: qsTr("Edit Profiles…")
        onClicked: profiles.editProfiles()
        SymbolIcon {
            implicitWidth: Theme.iconSize
            implicitHeight: Theme.iconSize
            name: "slider.horizontal.3"
            color: edit.foreground
        }
        Label {
            Layout.fillWidth: true
            text: qsTr("Edit Profiles…")
            color: edit.foreground
            font: Theme.body
        }
    }
}
