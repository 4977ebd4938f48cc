import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Updates
import TactaShots

// The Updates section of the General page in each state of the updater.
Rectangle {
    id: sheet

    width: 1100
    height: grid.implicitHeight + 48
    color: Theme.window

    readonly property var day: 24 * 3600 * 1000

    component StateCell: ColumnLayout {
        id: cell
        property string caption
        property alias preview: preview
        Layout.fillWidth: true
        Layout.preferredWidth: 500
        spacing: 4
        Label {
            text: cell.caption
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.tertiaryText
        }
        UpdatesSection {
            Layout.fillWidth: true
            updater: preview.updater
        }
        UpdaterPreview { id: preview }
    }

    GridLayout {
        id: grid
        anchors.fill: parent
        anchors.margins: 24
        columns: 2
        columnSpacing: 32
        rowSpacing: 24

        StateCell {
            caption: "Running, checked yesterday"
            Component.onCompleted: {
                preview.place = "running"
                preview.setLastChecked(new Date(Date.now() - sheet.day))
            }
        }
        StateCell {
            caption: "Running, checking now, never checked before"
            Component.onCompleted: {
                preview.place = "running"
                preview.setCanCheck(false)
            }
        }
        StateCell {
            caption: "Running, an update waits"
            Component.onCompleted: {
                preview.place = "running"
                preview.setLastChecked(new Date(Date.now() - 3 * 3600 * 1000))
                preview.makeWaiting("1.1", "110")
            }
        }
        StateCell {
            caption: "Running, automatic installs off"
            Component.onCompleted: {
                preview.place = "running"
                preview.setLastChecked(new Date(Date.now() - 5 * sheet.day))
                preview.updater.installsAutomatically = false
            }
        }
        StateCell {
            caption: "In the Downloads folder"
            Component.onCompleted: preview.place = "notInApplications"
        }
        StateCell {
            caption: "Installed by the package manager"
            Component.onCompleted: preview.place = "packageManaged"
        }
        StateCell {
            caption: "Test build"
            Component.onCompleted: preview.place = "testBuild"
        }
        StateCell {
            caption: "The update framework did not start"
            Component.onCompleted: preview.place = "failed"
        }
    }
}
