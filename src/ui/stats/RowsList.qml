pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// Key downs per key row: a label, a bar against the largest row, the count.
ColumnLayout {
    id: list

    // {label, sumText, fraction}, in key-row order.
    property var rows: []

    spacing: 5

    Repeater {
        model: list.rows
        delegate: RowLayout {
            id: row
            required property var modelData
            Layout.fillWidth: true
            spacing: Theme.spacingSmall
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.label + ": " + modelData.sumText

            Label {
                Layout.preferredWidth: 100
                text: row.modelData.label
                Accessible.ignored: true  // read in the row's name
                textFormat: Text.PlainText
                font: Theme.callout
                color: Theme.text
                elide: Text.ElideRight
            }
            Item {
                id: barArea
                Layout.fillWidth: true
                implicitHeight: 8
                Rectangle {
                    height: parent.height
                    width: Math.max(2, barArea.width * row.modelData.fraction)
                    radius: height / 2
                    color: Theme.withAlpha(Theme.accent, 0.7)
                }
            }
            Label {
                Layout.preferredWidth: 64
                horizontalAlignment: Text.AlignRight
                text: row.modelData.sumText
                Accessible.ignored: true  // read in the row's name
                textFormat: Text.PlainText
                font: Theme.numbers
                color: Theme.secondaryText
            }
        }
    }
}
