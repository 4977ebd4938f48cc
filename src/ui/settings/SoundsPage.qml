pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Settings

// What plays now, how it sounds, and which pack plays: the pack warning, the
// now-playing card, the four sound options and the switch library.
SettingsPage {
    id: page

    required property ViewContext app

    tab: "sounds"

    SoundsPageModel {
        id: sounds
        objectName: "soundsPageModel"
        app: page.app
    }

    // A pack that could not be used.
    Rectangle {
        Layout.fillWidth: true
        visible: sounds.packProblem.length > 0
        implicitHeight: problemRow.implicitHeight + 20
        radius: 10
        color: Theme.withAlpha(Theme.orange, 0.12)

        RowLayout {
            id: problemRow
            anchors.fill: parent
            anchors.margins: 10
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
                text: sounds.packProblem
                textFormat: Text.PlainText
                font: Theme.callout
                color: Theme.noticeText
                wrapMode: Text.Wrap
            }
        }
    }

    NowPlayingCard {
        stacked: page.contentColumnWidth < 520
        model: sounds
        audio: page.app.audio
    }

    SectionTitle { Layout.fillWidth: true; text: qsTr("Sound options") }

    Card {
        padding: 10

        SettingRow {
            icon: "speaker.wave.2.fill"
            color: Theme.orange
            title: qsTr("Volume")
            subtitle: qsTr("Tacta's own level; your computer's volume still applies.")
            control: [
                ValueSlider {
                    implicitWidth: 200
                    from: 0
                    to: 1
                    value: sounds.volume
                    onMoved: sounds.volume = value
                    Accessible.name: qsTr("Volume")
                },
                Label {
                    Layout.preferredWidth: 40
                    horizontalAlignment: Text.AlignRight
                    text: sounds.volumeText
                    font: Theme.numbers
                    color: Theme.text
                }
            ]
        }
        RowDivider {}
        SettingRow {
            icon: "headphones"
            color: Theme.teal
            title: qsTr("Stereo width")
            subtitle: qsTr("Left keys sound from the left, right keys from the right.")
            control: [
                Label { text: qsTr("Mono"); font: Theme.caption; color: Theme.secondaryText },
                ValueSlider {
                    implicitWidth: 150
                    from: 0
                    to: 1
                    value: sounds.stereoWidth
                    onMoved: sounds.stereoWidth = value
                    Accessible.name: qsTr("Stereo width")
                },
                Label { text: qsTr("Wide"); font: Theme.caption; color: Theme.secondaryText }
            ]
        }
        RowDivider {}
        SettingRow {
            icon: "arrow.up.square.fill"
            color: Theme.indigo
            title: qsTr("Release click")
            subtitle: qsTr("A soft click when you let go of a key, like a real keyboard.")
            control: Switch {
                objectName: "keyUpSounds"
                checked: sounds.keyUpSounds
                onToggled: sounds.keyUpSounds = checked
                Accessible.name: qsTr("Release click")
            }
        }
        RowDivider {}
        SettingRow {
            icon: "bolt.fill"
            color: Theme.yellow
            title: qsTr("Keep audio ready")
            subtitle: qsTr("No delay on the first key after a break. Uses about 1% CPU while idle.")
            control: Switch {
                checked: sounds.keepAudioReady
                onToggled: sounds.keepAudioReady = checked
                Accessible.name: qsTr("Keep audio ready")
            }
        }
    }

    GridLayout {
        id: libraryHeader
        Layout.fillWidth: true
        Layout.topMargin: Theme.spacingSmall
        // Narrow: the type picker goes under the title.
        columns: page.contentColumnWidth < libraryTitle.implicitWidth + typePicker.implicitWidth + 2 * columnSpacing ? 1 : 2
        columnSpacing: Theme.spacingSmall
        rowSpacing: Theme.spacingSmall

        SectionTitle { id: libraryTitle; Layout.fillWidth: true; text: qsTr("Switch library") }

        // The type filter: one segment per kind, "All" first.
        Row {
            id: typePicker
            Layout.alignment: Qt.AlignVCenter
            spacing: -1
            // A group of radio buttons: one type at a time.
            Accessible.role: Accessible.Grouping
            Accessible.name: qsTr("Type")

            Repeater {
                model: sounds.filterNames
                delegate: SegmentButton {
                    required property int index
                    required property string modelData
                    objectName: "filter-" + index
                    width: 72
                    text: modelData
                    chosen: sounds.filter === sounds.filterValues[index]
                    onClicked: sounds.filter = sounds.filterValues[index]
                }
            }
        }
    }

    Label {
        Layout.fillWidth: true
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        text: sounds.hint
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        wrapMode: Text.Wrap
    }

    GridLayout {
        id: grid
        Layout.fillWidth: true
        // As many columns of at least 190 as fit, sharing the width.
        columns: Math.max(1, Math.floor((page.contentColumnWidth + columnSpacing) / (190 + columnSpacing)))
        columnSpacing: 12
        rowSpacing: 12

        Repeater {
            model: sounds.packs
            // A switch is one choice of several; a fun pack is on or off. The Fun
            // segment shows the fun packs, every other one switches only.
            delegate: sounds.filter === "fun" ? funCard : switchCard
        }
        Component {
            id: switchCard
            PackCard {
                Layout.fillWidth: true
                Layout.preferredWidth: 190
                Layout.alignment: Qt.AlignTop
                audio: page.app.audio
                onSelected: sounds.select(packId)
            }
        }
        Component {
            id: funCard
            FunCard {
                Layout.fillWidth: true
                Layout.preferredWidth: 190
                Layout.alignment: Qt.AlignTop
                audio: page.app.audio
                onSelected: sounds.select(packId)
            }
        }
    }
}
