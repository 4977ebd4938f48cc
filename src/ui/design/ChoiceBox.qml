pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A combo box whose shown choice reads as such: the style's text field inside
// it would otherwise reach screen readers as a focusable text without a name.
// Its open list is named after the box (Qt leaves the popup an unnamed
// dialog); give it `ComboChoice` entries so the current one is marked.
//
// While the list is open from the keyboard, the highlighted entry holds the
// focus, so a screen reader reads each entry as the arrows reach it (Qt keeps
// the focus on the box and says nothing). The entries hand their keys on to
// the box, which still moves the highlight, chooses and closes; the arrows
// step over entries that cannot be chosen (headings); the box takes the
// focus back when the list closes.
ComboBox {
    id: box

    // The key that opened the list, if a key did: then the list takes the focus.
    property bool openedByKey: false
    // How the box had the focus before the list took it, to give it back alike.
    property int focusReasonBeforeList: Qt.OtherFocusReason

    function nameShownText() {
        if (contentItem)
            contentItem.Accessible.name = Qt.binding(() => box.currentText)
    }
    function nameList() {
        const item = popup && popup.contentItem ? popup.contentItem.parent : null
        if (item)
            item.Accessible.name = Qt.binding(() => box.Accessible.name)
    }
    function entry(index) {
        const list = popup ? popup.contentItem as ListView : null
        return list ? list.itemAtIndex(index) : null
    }
    // After a key moved the highlight from `from`: past any entry that cannot
    // be chosen, in the key's direction (turning round at an end), then the
    // focus onto the highlighted entry.
    function followHighlight(from) {
        if (!popup.visible)
            return
        let step = highlightedIndex < from ? -1 : 1
        for (let guard = 2 * count; guard > 0; --guard) {
            const landed = entry(highlightedIndex)
            if (!landed || landed.enabled)
                break
            const before = highlightedIndex
            if (step > 0)
                incrementCurrentIndex()
            else
                decrementCurrentIndex()
            if (highlightedIndex === before)
                step = -step
        }
        const highlighted = entry(highlightedIndex)
        if (highlighted && highlighted.enabled)
            highlighted.forceActiveFocus(Qt.TabFocusReason)
    }

    // The shown choice ends in an ellipsis where it does not fit: the
    // style's text field would cut it off bare. Readers get it whole.
    TextMetrics {
        id: shownChoice
        font: box.font
        text: box.currentText
        elide: Text.ElideRight
        elideWidth: {
            const field = box.contentItem as TextInput
            return field ? field.width - field.leftPadding - field.rightPadding : box.availableWidth
        }
    }
    displayText: shownChoice.elidedText

    onContentItemChanged: nameShownText()
    Component.onCompleted: nameShownText()
    Keys.onPressed: event => {
        if (popup.visible)
            Qt.callLater(box.followHighlight, box.highlightedIndex)
        else
            box.openedByKey = event.key === Qt.Key_Space || event.key === Qt.Key_Return
                              || event.key === Qt.Key_Enter
        // The box still handles the key itself.
        event.accepted = false
    }
    Connections {
        target: box.popup
        function onAboutToShow() {
            box.nameList()
            box.focusReasonBeforeList = box.focusReason
        }
        function onOpened() {
            if (box.openedByKey && box.activeFocus)
                box.followHighlight(box.highlightedIndex)
            box.openedByKey = false
        }
        function onAboutToHide() {
            if (box.popup.activeFocus)
                box.forceActiveFocus(box.focusReasonBeforeList)
        }
    }
}
