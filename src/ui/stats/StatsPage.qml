pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Stats

// How much the user types: figures, the last two weeks, rows and applications,
// with export and reset.
SettingsPage {
    id: page

    required property ViewContext app
    // Where the focus goes when the page opens: its first action, not the
    // chart, whose focus shows a bar's value the user did not ask for.
    readonly property Item initialFocus: exportButton
    property StatsPageModel model: StatsPageModel { context: page.app }

    tab: "stats"

    // New keys are no longer saved: said where the statistics are, with
    // export and reset at hand below.
    RowLayout {
        objectName: "saveProblem"
        Layout.fillWidth: true
        visible: page.model.saveProblem.length > 0
        spacing: Theme.spacingSmall
        SymbolIcon {
            Layout.alignment: Qt.AlignTop
            implicitWidth: Theme.iconSize
            implicitHeight: Theme.iconSize
            name: "exclamationmark.triangle.fill"
            color: Theme.noticeText
        }
        Label {
            Layout.fillWidth: true
            text: page.model.saveProblem
            textFormat: Text.PlainText
            color: Theme.noticeText
            wrapMode: Text.Wrap
        }
    }

    GridLayout {
        id: tiles
        Layout.fillWidth: true
        // Four in a row, two by two where the page is narrow.
        columns: page.contentColumnWidth < 560 ? 2 : 4
        columnSpacing: Theme.spacing
        rowSpacing: Theme.spacing

        StatTile { title: qsTr("Keys today"); value: page.model.keysToday; symbol: "keyboard" }
        StatTile {
            title: qsTr("Current streak")
            value: page.model.currentStreak
            symbol: "flame.fill"
            footnote: qsTr("50+ keys a day")
        }
        StatTile { title: qsTr("Best streak"); value: page.model.bestStreak; symbol: "trophy.fill" }
        StatTile {
            title: qsTr("Best WPM")
            value: page.model.bestWPM
            symbol: "speedometer"
            footnote: qsTr("best 60 s, letters + space")
        }
    }

    SectionTitle { Layout.fillWidth: true; Layout.topMargin: Theme.spacingSmall; text: qsTr("Last 14 days") }
    Card {
        DayChart {
            objectName: "dayChart"
            Layout.fillWidth: true
            bars: page.model.chartBars
            ticks: page.model.chartTicks
            topValue: page.model.chartTop
            description: page.model.chartDescription
        }
    }

    GridLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingSmall
        // Side by side, or one above the other where the page is narrow.
        columns: page.contentColumnWidth < 560 ? 1 : 2
        columnSpacing: Theme.spacing
        rowSpacing: Theme.spacing

        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: Theme.spacing
            SectionTitle { Layout.fillWidth: true; text: qsTr("Keys per row") }
            Card {
                RowsList { Layout.fillWidth: true; rows: page.model.rows }
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 1
            Layout.alignment: Qt.AlignTop
            spacing: Theme.spacing
            SectionTitle { Layout.fillWidth: true; text: qsTr("Top apps") }
            Card {
                TopAppsList { Layout.fillWidth: true; apps: page.model.topApps; note: page.model.topAppsNote }
            }
        }
    }

    GridLayout {
        id: footer
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingSmall
        // Narrow: the buttons go under the note.
        columns: page.contentColumnWidth < footerButtons.lineWidth + 240 ? 1 : 2
        columnSpacing: Theme.spacingSmall
        rowSpacing: Theme.spacingSmall

        Label {
            Layout.fillWidth: true
            text: page.model.footer
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        Flow {
            id: footerButtons
            // The buttons in one line; they wrap where the page is narrower.
            readonly property real lineWidth: {
                let sum = 0
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].visible)
                        sum += children[i].implicitWidth + (sum > 0 ? spacing : 0)
                }
                return sum
            }
            Layout.fillWidth: footer.columns === 1
            // Beside the note, never narrower than one line (no wrapping back and forth).
            Layout.minimumWidth: footer.columns === 1 ? 0 : lineWidth
            Layout.preferredWidth: lineWidth
            spacing: Theme.spacingSmall

        Button {
            id: exportButton
            objectName: "exportButton"
            text: qsTr("Export JSON…")
            Accessible.name: qsTr("Export statistics as JSON")
            onClicked: page.openExportDialog()
        }
        Button {
            id: askResetButton
            objectName: "askResetButton"
            visible: !page.model.confirmingReset
            text: qsTr("Reset…")
            Accessible.name: qsTr("Reset statistics")
            onClicked: page.moveFocus(askResetButton, cancelReset, () => page.model.askReset())
        }
        Label {
            objectName: "resetQuestion"
            visible: page.model.confirmingReset
            // In line with the buttons beside it.
            height: confirmResetButton.implicitHeight
            verticalAlignment: Text.AlignVCenter
            text: qsTr("Reset all stats?")
            textFormat: Text.PlainText
            color: Theme.destructiveText
        }
        Button {
            id: cancelReset
            visible: page.model.confirmingReset
            text: qsTr("Cancel")
            onClicked: page.moveFocus(cancelReset, askResetButton, () => page.model.cancelReset())
            Keys.onEscapePressed: page.moveFocus(cancelReset, askResetButton, () => page.model.cancelReset())
        }
        ProminentButton {
            id: confirmResetButton
            objectName: "confirmResetButton"
            visible: page.model.confirmingReset
            text: qsTr("Reset")
            Accessible.name: qsTr("Reset all statistics")
            tint: Theme.red
            onClicked: page.moveFocus(confirmResetButton, askResetButton, () => page.model.confirmReset())
        }
        }
    }

    // The question's buttons come and go: the focus moves with them, so it
    // never stays on a hidden button; keyboard focus stays visible.
    function moveFocus(from, to, action) {
        const reason = from.visualFocus ? Qt.TabFocusReason : Qt.OtherFocusReason
        action()
        to.forceActiveFocus(reason)
    }

    // The save dialog, loaded on first use (see ExportDialog.qml).
    Loader {
        id: exportLoader
        objectName: "exportLoader"
        onLoaded: page.openExportDialog()
        Connections {
            target: exportLoader.item
            ignoreUnknownSignals: true
            function onAccepted() { page.model.exportTo((exportLoader.item as ExportDialog).selectedFile) }
        }
    }
    function openExportDialog() {
        if (exportLoader.status !== Loader.Ready) {
            exportLoader.source = Qt.resolvedUrl("ExportDialog.qml")
            return
        }
        const dialog = exportLoader.item as ExportDialog
        dialog.currentFolder = page.model.exportFolder
        dialog.selectedFile = page.model.exportProposal
        dialog.open()
    }

    Dialog {
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: qsTr("Export Statistics")
        standardButtons: Dialog.Ok
        visible: page.model.exportError.length > 0
        onClosed: page.model.clearExportError()
        Label {
            id: exportErrorText
            // As wide as the text on one line, up to 420: measured apart, as
            // the wrapped text's own width follows the width given to it.
            width: Math.min(Math.ceil(exportErrorWidth.advanceWidth) + 1, 420)
            text: page.model.exportError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        TextMetrics {
            id: exportErrorWidth
            font: exportErrorText.font
            text: exportErrorText.text
        }
    }
}
