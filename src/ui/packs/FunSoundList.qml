import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Packs

// Every single sound of every fun pack, by pack, for the selected keys: a row
// plays its sound, choosing it gives the sound to all of them.
ScrollView {
    id: list

    required property ViewContext app
    // The selected key codes, in the order the panel passes them.
    property var codes: []

    implicitWidth: 300
    implicitHeight: column.implicitHeight
    contentWidth: availableWidth

    FunSoundListModel {
        id: sounds
        state: list.app.state
        audio: list.app.audio
        codes: list.codes
    }

    // Keeps a row that takes the focus (Tab, arrows) inside the visible part.
    function ensureVisible(item) {
        const flick = list.contentItem
        const top = item.mapToItem(flick.contentItem, 0, 0).y
        if (top < flick.contentY)
            flick.contentY = top
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = Math.min(top + item.height - flick.height, Math.max(0, flick.contentHeight - flick.height))
    }

    ColumnLayout {
        id: column
        width: list.availableWidth
        spacing: 0

        Repeater {
            model: sounds
            delegate: Loader {
                id: entry

                required property int index
                required property string kind
                required property string title
                required property string swatch
                required property bool chosen

                Layout.fillWidth: true
                sourceComponent: kind === "header" ? header : row

                Component {
                    id: header
                    SectionTitle { text: entry.title }
                }
                Component {
                    id: row
                    SoundChoiceRow {
                        id: choiceRow
                        onActiveFocusChanged: if (activeFocus) list.ensureVisible(choiceRow)
                        title: entry.title
                        swatch: entry.swatch
                        isChosen: entry.chosen
                        onPreview: sounds.preview(entry.index)
                        onChoose: sounds.choose(entry.index)
                    }
                }
            }
        }
    }
}
