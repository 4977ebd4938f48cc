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
        app: list.app
        codes: list.codes
    }

    // A row that takes the focus (Tab, arrows) stays whole in view.
    readonly property FocusScroller focusScroller: FocusScroller {
        flickable: list.contentItem as Flickable
        rows: column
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

                // Qt 6.4's Loader cannot create bound components, so this file stays unbound
                // and the components it loads reach the ids around them by context (the
                // linter calls that unqualified access).
                // qmllint disable unqualified
                Component {
                    id: header
                    SectionTitle { text: entry.title }
                }
                Component {
                    id: row
                    SoundChoiceRow {
                        id: choiceRow
                        title: entry.title
                        swatch: entry.swatch
                        isChosen: entry.chosen
                        onPreview: sounds.preview(entry.index)
                        onChoose: sounds.choose(entry.index)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
