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
    property StatsPageModel model: StatsPageModel { context: page.app }

    tab: "stats"

    RowLayout {
        Layout.fillWidth: true
        spacing: Theme.spacing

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
            Layout.fillWidth: true
            bars: page.model.chartBars
            ticks: page.model.chartTicks
            topValue: page.model.chartTop
            description: page.model.chartDescription
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingSmall
        spacing: Theme.spacing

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

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingSmall
        spacing: Theme.spacingSmall

        Label {
            Layout.fillWidth: true
            text: page.model.footer
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
        Button {
            text: qsTr("Export JSON…")
            Accessible.name: qsTr("Export statistics as JSON")
            onClicked: page.openExportDialog()
        }
        Button {
            visible: !page.model.confirmingReset
            text: qsTr("Reset…")
            Accessible.name: qsTr("Reset statistics")
            onClicked: page.model.askReset()
        }
        Label {
            visible: page.model.confirmingReset
            text: qsTr("Reset all stats?")
            textFormat: Text.PlainText
            color: Theme.red
        }
        Button {
            id: cancelReset
            visible: page.model.confirmingReset
            text: qsTr("Cancel")
            onClicked: page.model.cancelReset()
            Keys.onEscapePressed: page.model.cancelReset()
        }
        Button {
            visible: page.model.confirmingReset
            text: qsTr("Reset")
            Accessible.name: qsTr("Reset all statistics")
            highlighted: true
            palette.highlight: Theme.red
            palette.highlightedText: Theme.white
            onClicked: page.model.confirmReset()
        }
    }

    // The save dialog, loaded on first use (see ExportDialog.qml).
    Loader {
        id: exportLoader
        onLoaded: page.openExportDialog()
        Connections {
            target: exportLoader.item
            ignoreUnknownSignals: true
            function onAccepted() { page.model.exportTo(exportLoader.item.selectedFile) }
        }
    }
    function openExportDialog() {
        if (exportLoader.status !== Loader.Ready) {
            exportLoader.source = Qt.resolvedUrl("ExportDialog.qml")
            return
        }
        exportLoader.item.currentFolder = page.model.exportFolder
        exportLoader.item.selectedFile = page.model.exportProposal
        exportLoader.item.open()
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
            width: Math.min(implicitWidth, 420)
            text: page.model.exportError
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
    }
}
