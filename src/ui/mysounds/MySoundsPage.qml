pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.MySounds

// Record a sound, import files, and manage the list of your own sounds.
Pane {
    id: page

    required property ViewContext app
    readonly property MySoundsController controller: app ? app.mySounds : null
    readonly property Recorder recorder: controller ? controller.recorder : null
    readonly property bool recording: recorder !== null && recorder.isRecording

    // The sound whose trim editor is open, and the one waiting to be deleted.
    property string editing: ""
    property string pendingDelete: ""
    property bool dropTargeted: false

    implicitWidth: 640
    implicitHeight: 560
    padding: 24
    background: Rectangle { color: Theme.window }

    UserSoundListModel {
        id: soundList
        state: page.app ? page.app.state : null
        controller: page.controller
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 14

        PageHeader {
            Layout.fillWidth: true
            tab: "mySounds"
        }

        // Record card
        Card {
            Layout.fillWidth: true
            padding: 14

            RowLayout {
                id: recordRow
                Layout.fillWidth: true
                spacing: 16

                RecordButton {
                    recording: page.recording
                    progress: page.recording ? MySoundsFormat.recordingProgress(page.recorder.elapsed) : 0
                    enabled: page.controller !== null
                    onClicked: page.controller.toggleRecording()
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Label {
                        Layout.fillWidth: true
                        visible: page.recording
                        text: page.recording ? MySoundsFormat.recordingTime(page.recorder.elapsed) : ""
                        font: Theme.numbers
                    }
                    LevelMeter {
                        visible: page.recording
                        implicitWidth: 200
                        implicitHeight: 8
                        level: page.recording ? page.recorder.level : 0
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: page.recording
                        text: qsTr("Stops by itself at 5 seconds.")
                        font: Theme.caption
                        color: Theme.secondaryText
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !page.recording
                        text: qsTr("Record a sound")
                        font: Theme.headline
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: !page.recording
                        text: qsTr("Up to 5 seconds. Silence is trimmed and the volume matched automatically.")
                        font: Theme.caption
                        color: Theme.secondaryText
                        wrapMode: Text.Wrap
                    }
                }
                BusyIndicator {
                    implicitWidth: 20
                    implicitHeight: 20
                    running: page.controller !== null && page.controller.isBusy
                    visible: running
                    Accessible.name: qsTr("Working")
                }
                Button {
                    id: importButton
                    objectName: "importButton"
                    text: qsTr("Import\u2026")
                    Accessible.name: qsTr("Import")
                    onClicked: page.openImportDialog()
                    contentItem: RowLayout {
                        spacing: 6
                        SymbolIcon {
                            name: "square.and.arrow.down"
                            implicitWidth: 14
                            implicitHeight: 14
                            color: importButton.palette.buttonText
                        }
                        Label {
                            text: importButton.text
                            color: importButton.palette.buttonText
                        }
                    }
                }
            }
        }

        MicDeniedBanner {
            Layout.fillWidth: true
            visible: page.recorder !== null && page.recorder.status === Recorder.Denied
            onOpenSettings: page.recorder.openMicrophoneSettings()
            onDismiss: page.recorder.dismissDenied()
        }

        RowLayout {
            Layout.fillWidth: true
            visible: page.recorder !== null && page.recorder.problem !== undefined
            spacing: 6
            SymbolIcon {
                implicitWidth: 14
                implicitHeight: 14
                name: "mic.slash"
                color: Theme.noticeText
            }
            Label {
                Layout.fillWidth: true
                text: page.recorder && page.recorder.problem !== undefined ? page.recorder.problem : ""
                textFormat: Text.PlainText
                font: Theme.callout
                color: Theme.noticeText
                wrapMode: Text.Wrap
            }
        }

        // The controller's notice.
        Rectangle {
            Layout.fillWidth: true
            visible: page.controller !== null && page.controller.message !== undefined
            implicitHeight: messageRow.implicitHeight + 20
            radius: 8
            color: Theme.withAlpha(Theme.orange, 0.1)
            RowLayout {
                id: messageRow
                anchors.fill: parent
                anchors.margins: 10
                spacing: 8
                SymbolIcon {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 14
                    implicitHeight: 14
                    name: "exclamationmark.triangle.fill"
                    color: Theme.noticeText
                }
                Label {
                    Layout.fillWidth: true
                    text: page.controller && page.controller.message !== undefined ? page.controller.message : ""
                    textFormat: Text.PlainText
                    font: Theme.callout
                    color: Theme.noticeText
                    wrapMode: Text.Wrap
                }
                SymbolButton {
                    Layout.alignment: Qt.AlignTop
                    symbol: "xmark.circle.fill"
                    symbolSize: 16
                    symbolColor: Theme.secondaryText
                    help: qsTr("Dismiss")
                    onClicked: page.controller.dismissMessage()
                }
            }
        }

        // Empty state
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: soundList.count === 0
            spacing: 8
            Item { Layout.fillHeight: true }
            SymbolIcon {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: 40
                implicitHeight: 40
                name: "waveform"
                color: Theme.tertiaryText
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: qsTr("No sounds yet")
                font: Theme.title2
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: qsTr("Record yourself saying \u201Cbruh\u201D, or drop a WAV, AIFF, MP3 or M4A file here.\nSounds stay on this computer.")
                color: Theme.secondaryText
                wrapMode: Text.Wrap
            }
            Item { Layout.fillHeight: true }
        }

        // The list
        ColumnLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: soundList.count > 0
            spacing: 8
            SectionTitle {
                Layout.fillWidth: true
                text: soundList.countText
                trailing: qsTr("Drop audio files anywhere here to import")
            }
            ScrollView {
                id: scroll
                Layout.fillWidth: true
                Layout.fillHeight: true
                ScrollBar.vertical.policy: ScrollBar.AsNeeded
                contentWidth: availableWidth
                // Tab keeps the row it reaches in sight.
                readonly property FocusScroller focusScroller: FocusScroller {
                    flickable: scroll.contentItem as Flickable
                    rows: list
                }

                Rectangle {
                    width: scroll.availableWidth
                    implicitHeight: list.implicitHeight + 16
                    radius: Theme.cardRadius
                    color: Theme.cardFill
                    border.color: Theme.cardStroke

                    Column {
                        id: list
                        x: 8
                        y: 8
                        width: parent.width - 16
                        Accessible.role: Accessible.List
                        Accessible.name: qsTr("Your sounds")
                        Repeater {
                            id: rows
                            model: soundList
                            delegate: Column {
                                id: entry
                                required property int index
                                required property string soundId
                                required property string name
                                required property string durationText
                                required property string keyTag
                                required property bool recorded
                                readonly property alias row: soundRow
                                width: list.width
                                // One entry of the list: its controls inside it.
                                Accessible.role: Accessible.ListItem
                                Accessible.name: entry.name
                                Rectangle {
                                    width: parent.width
                                    height: 1
                                    color: Theme.separator
                                    visible: entry.index > 0
                                }
                                UserSoundRow {
                                    id: soundRow
                                    objectName: "soundRow"
                                    x: 6
                                    width: parent.width - 12
                                    controller: page.controller
                                    sounds: soundList
                                    soundId: entry.soundId
                                    name: entry.name
                                    durationText: entry.durationText
                                    keyTag: entry.keyTag
                                    recorded: entry.recorded
                                    isEditing: page.editing === entry.soundId
                                    onToggleEdit: page.editing = page.editing === entry.soundId ? "" : entry.soundId
                                    onDeleteRequested: page.askDelete(entry.soundId)
                                }
                                Connections {
                                    target: page
                                    function onRowFocusWanted(index) {
                                        if (index === entry.index)
                                            soundRow.focusFirst()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Drop files anywhere on the page.
    DropArea {
        anchors.fill: parent
        onEntered: (drag) => { page.dropTargeted = drag.hasUrls; drag.accept(Qt.CopyAction) }
        onExited: page.dropTargeted = false
        onDropped: (drop) => {
            page.dropTargeted = false
            drop.accept(Qt.CopyAction)
            page.controller.importFiles(drop.hasUrls ? drop.urls : [])
        }
    }
    DropIndicator {
        anchors.fill: parent
        anchors.margins: 8 - page.padding
        visible: page.dropTargeted
    }

    // Made on first use: a file dialog asks the desktop for its file chooser,
    // which must not hold up the page (or the window) when it opens.
    // The file chooser, loaded on first use (see ImportDialog.qml).
    Loader {
        id: importLoader
        objectName: "importLoader"
        onLoaded: (item as ImportDialog).open()
        Connections {
            target: importLoader.item
            ignoreUnknownSignals: true
            function onAccepted() { page.controller.importFiles((importLoader.item as ImportDialog).selectedFiles) }
        }
    }
    // Asks before the sound goes.
    function askDelete(soundId) {
        page.pendingDelete = soundId
        deleteDialog.open()
    }
    function rowIndexOf(soundId) {
        for (let i = 0; i < rows.count; ++i) {
            if (rows.itemAt(i) && rows.itemAt(i).soundId === soundId)
                return i
        }
        return -1
    }
    function focusRowNear(index) {
        if (rows.count === 0) {
            importButton.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        page.rowFocusWanted(Math.max(0, Math.min(index, rows.count - 1)))
    }
    // The row at that index takes the focus (each row listens).
    signal rowFocusWanted(int index)
    function openImportDialog() {
        if (importLoader.status === Loader.Ready)
            (importLoader.item as ImportDialog).open()
        else
            importLoader.source = Qt.resolvedUrl("ImportDialog.qml")
    }

    // Cancel comes first and has the focus; the destructive action is last.
    Dialog {
        id: deleteDialog
        objectName: "deleteDialog"
        anchors.centerIn: parent
        modal: true
        closePolicy: Popup.CloseOnEscape
        padding: 20
        title: soundList.deleteTitle(page.pendingDelete)
        // Screen readers read the dialog's own item, which Qt leaves unnamed.
        function nameForReaders() {
            const item = deleteDialog.contentItem ? deleteDialog.contentItem.parent : null
            if (item)
                item.Accessible.name = deleteDialog.title
        }
        onTitleChanged: nameForReaders()
        onAboutToShow: nameForReaders()
        onOpened: deleteCancel.forceActiveFocus(Qt.TabFocusReason)
        onClosed: page.pendingDelete = ""
        background: Rectangle {
            color: Theme.window
            radius: Theme.cardRadius
            border.color: Theme.cardStroke
        }
        header: null
        ColumnLayout {
            anchors.fill: parent
            spacing: 12
            Label {
                Layout.maximumWidth: 360
                text: deleteDialog.title
                textFormat: Text.PlainText
                font: Theme.headline
                wrapMode: Text.Wrap
                Accessible.role: Accessible.Heading
            }
            Label {
                Layout.maximumWidth: 360
                text: soundList.deleteMessage(page.pendingDelete)
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Item { Layout.fillWidth: true }
                Button {
                    id: deleteCancel
                    objectName: "deleteCancel"
                    text: qsTr("Cancel")
                    Accessible.name: text
                    onClicked: deleteDialog.close()
                }
                Button {
                    objectName: "deleteConfirm"
                    text: qsTr("Delete")
                    palette.buttonText: Theme.destructiveText
                    Accessible.name: text
                    onClicked: {
                        const gone = page.pendingDelete
                        const at = page.rowIndexOf(gone)
                        deleteDialog.close()
                        if (gone.length > 0)
                            page.controller.deleteSound(gone)
                        // The row that held the focus is gone: its neighbour takes it.
                        Qt.callLater(page.focusRowNear, at)
                    }
                }
            }
        }
    }
}
