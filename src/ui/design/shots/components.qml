import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// Every design component in its states, on one sheet.
Pane {
    padding: 24
    background: Rectangle { color: Theme.window }

    GridLayout {
        columns: 2
        columnSpacing: 40
        rowSpacing: Theme.spacingLarge

        // Left column: the small pieces.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 420
            spacing: Theme.spacingLarge

            SectionTitle { Layout.fillWidth: true; text: "Icon badges"; trailing: "40, 26, unknown symbol" }
            RowLayout {
                spacing: Theme.spacing
                IconBadge { systemName: "speaker.wave.2"; color: Theme.orange; size: 40 }
                IconBadge { systemName: "keyboard"; color: Theme.blue; size: 40 }
                IconBadge { systemName: "mic"; color: Theme.red; size: 40 }
                IconBadge { systemName: "chart.bar"; color: Theme.green; size: 40 }
                IconBadge { systemName: "gearshape"; color: Theme.gray; size: 40 }
                IconBadge { systemName: "power"; color: Theme.purple; size: 26 }
                IconBadge { systemName: "no.such.symbol"; color: Theme.teal; size: 26 }
            }

            SectionTitle { Layout.fillWidth: true; text: "Keycap swatches"; trailing: "last: invalid hex" }
            RowLayout {
                spacing: Theme.spacing
                Repeater {
                    model: ["#E8A33D", "#3D7BE8", "#2B2B2B", "#F4F1EA", "#C9364F", "#GG0000"]
                    KeycapSwatch { required property string modelData; hex: modelData; size: 46 }
                }
                KeycapSwatch { hex: "#5FB37A"; size: 28 }
            }

            SectionTitle { Layout.fillWidth: true; text: "Swatches" }
            RowLayout {
                spacing: Theme.spacing
                Repeater {
                    model: ["#E8A33D", "#3D7BE8", "#2B2B2B", "#F4F1EA", "#C9364F", "nonsense"]
                    Swatch { required property string modelData; hex: modelData; size: 12 }
                }
                Swatch { hex: "#5FB37A"; size: 20 }
            }

            SectionTitle { Layout.fillWidth: true; text: "Pills" }
            RowLayout {
                spacing: Theme.spacingSmall
                Pill { text: "New"; color: Theme.blue }
                Pill { text: "Active"; color: Theme.green }
                Pill { text: "Fun"; color: Theme.purple }
                Pill { text: "Shortcut"; color: Theme.indigo }
                Pill { text: "Muted"; color: Theme.orange }
                Pill { text: "Error"; color: Theme.red }
            }

            SectionTitle { Layout.fillWidth: true; text: "Preview buttons"; trailing: "normal, disabled" }
            RowLayout {
                spacing: Theme.spacing
                PreviewButton { packId: "holypanda" }
                PreviewButton { packId: "holypanda"; enabled: false }
            }

            SectionTitle { Layout.fillWidth: true; text: "Prominent buttons"; trailing: "accent, destructive, disabled" }
            RowLayout {
                spacing: Theme.spacing
                ProminentButton { text: "Continue" }
                ProminentButton { text: "Reset"; tint: Theme.red }
                ProminentButton { text: "Continue"; enabled: false }
            }

            SectionTitle { Layout.fillWidth: true; text: "Sound choice rows" }
            Card {
                padding: 6
                SoundChoiceRow { Layout.fillWidth: true; title: "Bubble pop"; subtitle: "0.4 s"; swatch: "#3D7BE8"; isChosen: true }
                SoundChoiceRow { Layout.fillWidth: true; title: "Typewriter bell"; swatch: "#E8A33D" }
                SoundChoiceRow { Layout.fillWidth: true; title: "My recording"; subtitle: "1.2 s" }
                SoundChoiceRow { Layout.fillWidth: true; title: "Disabled row"; enabled: false }
            }
        }

        // Right column: headers, rows, cards and a page.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.preferredWidth: 560
            spacing: Theme.spacingLarge

            PageHeader {
                Layout.fillWidth: true
                tab: "sounds"
                trailing: Pill { text: "Trailing view"; color: Theme.orange }
            }

            SectionTitle { Layout.fillWidth: true; text: "Section title without a trailing text" }
            Card {
                SettingRow {
                    icon: "power"; color: Theme.green; title: "Launch at login"
                    control: Switch { checked: true; Accessible.name: "Launch at login" }
                }
                RowDivider {}
                SettingRow {
                    icon: "hifispeaker.fill"; color: Theme.blue; title: "Output device"
                    subtitle: "A long subtitle wraps onto further lines instead of being cut off, and the control stays at the trailing edge of the row."
                    control: ComboBox { model: ["System default"]; Accessible.name: "Output device" }
                }
                RowDivider {}
                SettingRow {
                    icon: "mic.slash"; color: Theme.red; title: "Mute during calls"; subtitle: "Disabled row"
                    enabled: false
                    control: Switch { Accessible.name: "Mute during calls" }
                }
            }

            SettingsPage {
                Layout.fillWidth: true
                Layout.preferredHeight: 230
                tab: "stats"
                Card {
                    Label { text: "Page content in a card"; textFormat: Text.PlainText; color: Theme.text }
                }
            }
        }
    }
}
