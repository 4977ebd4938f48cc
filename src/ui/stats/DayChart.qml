pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// Keys per day as bars, today's in the accent colour. Left and Right move
// between bars when the chart has the focus; the focused or hovered bar shows
// its value. It takes the focus from the keyboard only: focus placed on it
// by a page change shows neither a ring nor a value.
Control {
    id: chart

    // {total, totalText, today, label, dateText}, oldest first.
    property var bars: []
    // Grid lines {value, text} from 0 to `topValue`.
    property var ticks: []
    property real topValue: 1
    property string description
    // The bar whose value shows; -1 for none.
    property int current: -1

    readonly property real axisWidth: axisMetrics.advanceWidth + 8

    implicitWidth: 14 * 24
    implicitHeight: 170
    padding: 0
    focusPolicy: Qt.TabFocus

    Accessible.role: Accessible.Chart
    Accessible.name: qsTr("Last 14 days")
    Accessible.description: chart.description

    Keys.onLeftPressed: chart.current = chart.current <= 0 ? bars.length - 1 : chart.current - 1
    Keys.onRightPressed: chart.current = (chart.current + 1) % bars.length
    onVisualFocusChanged: chart.current = visualFocus ? bars.length - 1 : -1

    TextMetrics {
        id: axisMetrics
        font: Theme.caption2
        text: chart.ticks.length > 0 ? chart.ticks[chart.ticks.length - 1].text : "0"
    }

    // The plot: grid lines with their values at the trailing edge.
    Item {
        id: plot
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.rightMargin: chart.axisWidth
        anchors.top: parent.top
        anchors.topMargin: 6
        anchors.bottom: dayLabels.top
        anchors.bottomMargin: 4

        Repeater {
            model: chart.ticks
            delegate: Item {
                required property var modelData
                width: plot.width + chart.axisWidth
                y: plot.height - plot.height * modelData.value / chart.topValue
                Rectangle {
                    width: plot.width
                    height: 1
                    color: Theme.separator
                }
                Label {
                    x: plot.width + 6
                    y: -height / 2
                    text: parent.modelData.text
                    font: Theme.caption2
                    color: Theme.secondaryText
                }
            }
        }

        Row {
            anchors.fill: parent
            spacing: 0
            Repeater {
                model: chart.bars
                delegate: Item {
                    id: slot
                    required property var modelData
                    required property int index
                    readonly property bool shown: chart.current === index || hover.hovered
                    width: plot.width / Math.max(1, chart.bars.length)
                    height: plot.height

                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        width: Math.max(2, parent.width * 0.62)
                        height: Math.max(slot.modelData.total > 0 ? 2 : 0, parent.height * slot.modelData.total / chart.topValue)
                        radius: Math.min(3, width / 2)
                        color: slot.modelData.today ? Theme.accent : Theme.withAlpha(Theme.accent, 0.55)
                        border.width: slot.shown ? 1 : 0
                        border.color: Theme.text
                    }
                    HoverHandler { id: hover }
                    ToolTip.visible: slot.shown
                    ToolTip.text: slot.modelData.dateText + ": " + slot.modelData.totalText
                    // Each day's count, read as the chart's text.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: slot.modelData.dateText + ": " + slot.modelData.totalText
                    ToolTip.delay: 0
                }
            }
        }
    }

    Row {
        id: dayLabels
        anchors.left: plot.left
        anchors.right: plot.right
        anchors.bottom: parent.bottom
        Repeater {
            model: chart.bars
            delegate: Label {
                required property var modelData
                width: plot.width / Math.max(1, chart.bars.length)
                horizontalAlignment: Text.AlignHCenter
                text: modelData.label
                // Days between the labelled ones have no label to read.
                Accessible.ignored: text.length === 0
                font: Theme.caption2
                color: Theme.secondaryText
                clip: false
            }
        }
    }
}
