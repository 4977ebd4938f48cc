pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A combo box whose shown choice reads as such: the style's text field inside
// it would otherwise reach screen readers as a focusable text without a name.
// Its open list is named after the box (Qt leaves the popup an unnamed
// dialog); give it `ComboChoice` entries so the current one is marked.
ComboBox {
    id: box

    function nameShownText() {
        if (contentItem)
            contentItem.Accessible.name = Qt.binding(() => box.displayText)
    }
    function nameList() {
        const item = popup && popup.contentItem ? popup.contentItem.parent : null
        if (item)
            item.Accessible.name = Qt.binding(() => box.Accessible.name)
    }

    onContentItemChanged: nameShownText()
    Component.onCompleted: nameShownText()
    Connections {
        target: box.popup
        function onAboutToShow() { box.nameList() }
    }
}
