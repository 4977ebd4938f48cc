pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// Text the user can select and copy with the mouse, links included. Not a
// tab stop: the scroll view around it is.
TextEdit {
    id: text

    readOnly: true
    selectByMouse: true
    activeFocusOnTab: false
    wrapMode: TextEdit.Wrap
    selectionColor: Theme.accent
    selectedTextColor: Theme.onAccent
    Accessible.role: Accessible.StaticText
    Accessible.name: getText(0, length)

    HoverHandler {
        cursorShape: text.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.IBeamCursor
    }
}
