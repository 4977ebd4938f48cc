pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Packs

// One fun pack in the fun sound list: its heading over the list of its sounds.
ColumnLayout {
    id: group

    property string title
    property string swatch
    // The model row of its first sound, and the titles of all of them.
    property int first
    property var titles: []
    readonly property int count: titles.length
    required property FunSoundListModel sounds
    // The row of the whole list's one Tab stop.
    property int tabRow: -1
    // As a JavaScript array, for its indexOf.
    readonly property var chosenRows: sounds.chosenRows

    // A row took the focus; the arrows ask for the focus on `row`.
    signal rowFocused(int row)
    signal focusWanted(int row)

    spacing: 0

    function rowAt(i) {
        return rows.itemAt(i)
    }

    SectionTitle {
        Layout.fillWidth: true
        text: group.title
    }

    Column {
        id: soundColumn
        Layout.fillWidth: true
        Accessible.role: Accessible.List
        Accessible.name: group.title

        Repeater {
            id: rows
            model: group.titles
            delegate: SoundChoiceRow {
                required property int index
                required property string modelData
                readonly property int modelRow: group.first + index
                width: soundColumn.width
                title: modelData
                swatch: group.swatch
                isChosen: group.chosenRows.indexOf(modelRow) >= 0
                tabStop: modelRow === group.tabRow
                previewByArrow: true
                Accessible.description: qsTr("Up and Down arrows: other sounds. Right arrow: its preview.")
                onActiveFocusChanged: if (activeFocus) group.rowFocused(modelRow)
                Keys.onUpPressed: group.focusWanted(group.sounds.soundFrom(modelRow, -1))
                Keys.onDownPressed: group.focusWanted(group.sounds.soundFrom(modelRow, 1))
                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Home || event.key === Qt.Key_End) {
                        group.focusWanted(event.key === Qt.Key_Home ? group.sounds.soundFrom(-1, 1)
                                                                        : group.sounds.soundFrom(group.sounds.count, -1))
                        event.accepted = true
                    }
                }
                onPreview: group.sounds.preview(modelRow)
                onChoose: group.sounds.choose(modelRow)
            }
        }
    }
}
