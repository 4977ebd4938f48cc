pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design

// One entry of a combo box's list. The current entry carries a check mark
// and is reported as checked and selected to screen readers, so the list
// says which choice is in force, not only which one is highlighted.
MenuItem {
    id: choice

    // The combo box the entry belongs to, and the entry's row.
    required property ComboBox combo
    required property int index

    readonly property bool current: combo.currentIndex === index

    width: ListView.view ? ListView.view.width : implicitWidth
    checkable: true
    checked: current
    highlighted: combo.highlightedIndex === index
    hoverEnabled: combo.hoverEnabled
    font.weight: current ? Font.DemiBold : Font.Normal

    // The entry holds the focus while the keyboard moves through the list;
    // the box still handles the keys.
    Keys.forwardTo: [combo]

    Accessible.role: Accessible.ListItem
    Accessible.name: text
    Accessible.selected: current
    Accessible.selectable: true

    // A click chooses (the combo box sees it); the mark follows the combo box.
    onToggled: checked = Qt.binding(() => choice.current)
}
