pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// What the dots on the drawn keyboard mean.
RowLayout {
    id: root
    property bool showsOtherSwitch: false

    spacing: 16

    Repeater {
        model: [
            { kind: "pack", swatch: "#3A76E0", text: qsTr("Another switch"), shown: root.showsOtherSwitch },
            { kind: "fun", swatch: "", text: qsTr("Fun sound"), shown: true },
            { kind: "mine", swatch: "", text: qsTr("Your recording"), shown: true }
        ]
        delegate: RowLayout {
            id: entry
            required property var modelData
            visible: modelData.shown
            spacing: 5
            KeyBadgeDot {
                kind: entry.modelData.kind
                swatch: entry.modelData.swatch
                size: 9
            }
            Label {
                text: entry.modelData.text
                font: Theme.caption
                color: Theme.secondaryText
            }
        }
    }
}
