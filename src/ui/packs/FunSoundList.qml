pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Packs

// Every single sound of every fun pack, by pack, for the selected keys: a row
// plays its sound, choosing it gives the sound to all of them. One Tab stop,
// as a group of radio buttons: the arrows walk the sounds over every pack.
// Each pack is a heading and a list of its own, so screen readers tell how
// many sounds it has and which one is read.
ScrollView {
    id: list

    required property ViewContext app
    // The selected key codes, in the order the panel passes them.
    property var codes: []

    implicitWidth: 300
    implicitHeight: column.implicitHeight
    contentWidth: availableWidth

    FunSoundListModel {
        id: funSounds
        app: list.app
        codes: list.codes
    }

    // The row the list's one Tab stop is on: the last focused, else the
    // chosen sound, else the first. The arrows walk the sounds from it.
    property int focusRow: -1
    readonly property int tabRow: focusRow >= 0 && focusRow < funSounds.count ? focusRow : funSounds.entryRow

    // The row item of model row `row`, or null.
    function rowItem(row) {
        for (let g = 0; g < packs.count; ++g) {
            const group = packs.itemAt(g) as PackSoundGroup
            if (group && row >= group.first && row < group.first + group.count)
                return group.rowAt(row - group.first)
        }
        return null
    }

    function focusSound(row) {
        const item = rowItem(row)
        if (!item)
            return
        focusRow = row
        item.forceActiveFocus(Qt.TabFocusReason)
    }

    // A row that takes the focus (Tab, arrows) stays whole in view.
    readonly property FocusScroller focusScroller: FocusScroller {
        flickable: list.contentItem as Flickable
    }

    ColumnLayout {
        id: column
        width: list.availableWidth
        spacing: 0

        Repeater {
            id: packs
            model: funSounds.groups
            delegate: PackSoundGroup {
                required property var modelData
                Layout.fillWidth: true
                title: modelData.title
                swatch: modelData.swatch
                first: modelData.first
                titles: modelData.titles
                sounds: funSounds
                tabRow: list.tabRow
                onRowFocused: row => list.focusRow = row
                onFocusWanted: row => list.focusSound(row)
            }
        }
    }
}
