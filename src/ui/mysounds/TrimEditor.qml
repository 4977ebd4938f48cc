pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.MySounds

// Chooses the part of a sound's source to keep, under its row.
FocusScope {
    id: editor

    required property MySoundsController controller
    required property string soundId
    // For the names screen readers read.
    property string soundName
    // Cancel, or a successful Apply; `byKey` when Escape or Return did it.
    signal close(bool byKey)

    readonly property alias model: trim
    property bool appliedByKey: false

    implicitWidth: 420
    implicitHeight: frame.implicitHeight
    // Not a Tab stop itself: Tab walks its controls in order (a scope that is
    // a stop hands the focus back to whichever child had it last).
    Accessible.role: Accessible.Grouping
    Accessible.name: qsTr("Trim %1").arg(editor.soundName)
    Accessible.description: trim.caption
    Keys.onEscapePressed: editor.close(true)
    // Tab from the editor itself (its focus on opening) goes to its first
    // control: Qt's chain would pass over the scope's children.
    Keys.onTabPressed: event => {
        const first = editor.Window.activeFocusItem === editor ? editor.firstStop(editor) : null
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            event.accepted = false
    }
    Keys.onReturnPressed: editor.applyByKey()
    Keys.onEnterPressed: editor.applyByKey()
    // Escape and Return work at once, without a click into the editor first.
    Component.onCompleted: editor.forceActiveFocus(Qt.TabFocusReason)

    // The first item under `item`, in order, that Tab stops at.
    function firstStop(item) {
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (!child.visible || !child.enabled)
                continue
            if (child.activeFocusOnTab)
                return child
            const inner = firstStop(child)
            if (inner)
                return inner
        }
        return null
    }

    function applyByKey() {
        if (!trim.canApply)
            return
        editor.appliedByKey = true
        trim.apply()
    }

    TrimEditorModel {
        id: trim
        controller: editor.controller
        soundId: editor.soundId
        onCloseRequested: editor.close(editor.appliedByKey)
        onApplyingChanged: if (!applying) editor.appliedByKey = false
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        implicitHeight: column.implicitHeight + 20
        radius: 8
        color: Theme.cardFill
        border.color: Theme.cardStroke
        border.width: 1

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8

            Label {
                Layout.fillWidth: true
                text: qsTr("Drag the handles, or click the waveform, to choose the part to keep. \u25B6 plays it as it will sound.")
                font: Theme.caption
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }

            // The waveform: one drawn item; the handles also move with the arrow keys.
            Item {
                id: area
                Layout.fillWidth: true
                implicitHeight: 64 + 2 * wave.handleOverhang
                implicitWidth: 360

                WaveformItem {
                    id: wave
                    anchors.fill: parent
                    peaks: trim.peaks
                    selectionStart: trim.selectionStart
                    selectionEnd: trim.selectionEnd
                    dragging: trim.dragging
                    accent: Theme.accent
                    primary: Theme.text
                    background: Theme.window
                }
                MouseArea {
                    anchors.fill: parent
                    onPressed: (mouse) => trim.pointerChanged(mouse.x, width)
                    onPositionChanged: (mouse) => { if (pressed) trim.pointerChanged(mouse.x, width) }
                    onReleased: trim.pointerEnded()
                    onCanceled: trim.pointerEnded()
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    width: 24
                    height: 24
                    running: trim.loading
                    visible: running
                }
                // Keyboard and assistive access: one focusable handle per edge.
                Repeater {
                    model: [
                        { edge: TrimEditorModel.StartEdge, name: qsTr("Trim start") },
                        { edge: TrimEditorModel.EndEdge, name: qsTr("Trim end") }
                    ]
                    delegate: Item {
                        id: handle
                        required property var modelData
                        readonly property real edgeValue: modelData.edge === TrimEditorModel.StartEdge
                                                          ? trim.selectionStart : trim.selectionEnd
                        // Read and set by screen readers as a slider in seconds of the source.
                        readonly property real edgeSeconds: edgeValue * trim.duration
                        property real value: edgeSeconds
                        readonly property real minimumValue: 0
                        readonly property real maximumValue: trim.duration
                        readonly property real stepSize: 0.01
                        onValueChanged: if (value !== edgeSeconds) {
                            trim.moveEdge(modelData.edge, trim.duration > 0 ? value / trim.duration : 0)
                            value = Qt.binding(() => edgeSeconds)
                        }
                        x: edgeValue * area.width - width / 2
                        width: 14
                        height: area.height
                        activeFocusOnTab: !trim.loading && trim.duration > 0
                        Accessible.role: Accessible.Slider
                        Accessible.name: modelData.name
                        Accessible.description: trim.keySteps
                        Keys.onPressed: (event) => {
                            if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                                trim.moveEdge(modelData.edge, event.key === Qt.Key_Home ? 0 : 1)
                                event.accepted = true
                            } else {
                                event.accepted = trim.nudgeByKey(modelData.edge, event.key, event.modifiers)
                            }
                        }
                    }
                }
            }

            Label {
                objectName: "trimCaption"
                Layout.fillWidth: true
                text: trim.caption
                font: Theme.numbers
                color: Theme.secondaryText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                Accessible.name: text
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                Button {
                    id: playButton
                    text: qsTr("Play")
                    enabled: trim.canPlay
                    Accessible.name: qsTr("Play the selection of %1").arg(editor.soundName)
                    Accessible.description: qsTr("Hear the selection as it will sound on a key")
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Hear the selection as it will sound on a key")
                    onClicked: trim.play()
                    contentItem: RowLayout {
                        spacing: 6
                        SymbolIcon {
                            implicitWidth: 12
                            implicitHeight: 12
                            name: "play.fill"
                            color: playButton.enabled ? Theme.text : Theme.tertiaryText
                        }
                        Label {
                            text: playButton.text
                            color: playButton.enabled ? Theme.text : Theme.tertiaryText
                        }
                    }
                }
                Item { Layout.fillWidth: true }
                Button {
                    text: qsTr("Whole Sound")
                    enabled: trim.canWholeSound
                    Accessible.name: text
                    ToolTip.visible: hovered
                    ToolTip.delay: 600
                    ToolTip.text: qsTr("Keep all of it (silence at the ends is still trimmed automatically)")
                    onClicked: trim.wholeSound()
                }
                Button {
                    text: qsTr("Cancel")
                    Accessible.name: text
                    onClicked: editor.close(false)
                }
                ProminentButton {
                    id: applyButton
                    text: qsTr("Apply")
                    enabled: trim.canApply
                    Accessible.name: text
                    onClicked: trim.apply()
                    contentItem: Label {
                        text: applyButton.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        opacity: trim.applying ? 0 : 1
                        color: applyButton.palette.buttonText
                        font.weight: Font.DemiBold
                    }
                    BusyIndicator {
                        anchors.centerIn: applyButton.contentItem
                        width: 16
                        height: 16
                        running: trim.applying
                        visible: running
                    }
                }
            }

            RowLayout {
                Layout.fillWidth: true
                visible: trim.problem.length > 0
                spacing: 6
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 14
                    implicitHeight: 14
                    name: "exclamationmark.triangle.fill"
                    color: Theme.noticeText
                }
                Label {
                    Layout.fillWidth: true
                    text: trim.problem
                    textFormat: Text.PlainText
                    font: Theme.callout
                    color: Theme.noticeText
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
