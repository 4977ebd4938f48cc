pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// The steps of this launch as numbered dots joined by lines; one element for
// screen readers ("Step 2 of 6: Sound").
Item {
    id: bar

    property alias model: repeater.model
    property string accessibleName

    implicitHeight: row.implicitHeight
    implicitWidth: row.implicitWidth

    Accessible.role: Accessible.ProgressBar
    Accessible.name: bar.accessibleName

    RowLayout {
        id: row
        anchors.fill: parent
        spacing: 0

        Repeater {
            id: repeater

            delegate: RowLayout {
                id: step

                required property string title
                required property int number
                required property string dot
                required property bool connectorDone
                required property bool last

                spacing: 0
                Layout.fillWidth: !last

                ColumnLayout {
                    spacing: 5
                    Layout.minimumWidth: 60

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 22
                        implicitHeight: 22
                        radius: 11
                        color: step.dot === "done" ? Theme.green
                             : step.dot === "current" ? Theme.accent
                             : step.dot === "warning" ? Theme.orange
                             : Theme.withAlpha(Theme.text, 0.12)

                        SymbolIcon {
                            anchors.centerIn: parent
                            width: 12
                            height: 12
                            visible: step.dot === "done" || step.dot === "warning"
                            name: step.dot === "done" ? "checkmark" : "exclamationmark.circle.fill"
                            color: Theme.white
                        }
                        Label {
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            visible: step.dot === "current" || step.dot === "pending"
                            text: step.number
                            font.pointSize: Theme.caption2.pointSize
                            font.bold: true
                            color: step.dot === "current" ? Theme.onAccent : Theme.secondaryText
                        }
                    }
                    Label {
                        Accessible.ignored: true
                        Layout.alignment: Qt.AlignHCenter
                        text: step.title
                        textFormat: Text.PlainText
                        font.pointSize: Theme.caption2.pointSize
                        font.weight: step.dot === "current" ? Font.DemiBold : Font.Normal
                        color: step.dot === "current" ? Theme.text : Theme.secondaryText
                    }
                }
                Rectangle {
                    visible: !step.last
                    Layout.fillWidth: true
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 10
                    implicitHeight: 2
                    color: step.connectorDone ? Theme.withAlpha(Theme.green, 0.6) : Theme.withAlpha(Theme.text, 0.12)
                }
            }
        }
    }
}
