pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A combo box whose shown choice reads as such: the style's text field inside
// it would otherwise reach screen readers as a focusable text without a name.
ComboBox {
    id: box

    function nameShownText() {
        if (contentItem)
            contentItem.Accessible.name = Qt.binding(() => box.displayText)
    }

    onContentItemChanged: nameShownText()
    Component.onCompleted: nameShownText()
}
