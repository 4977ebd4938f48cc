pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls

// A dialog button that answers Space, Enter and Return and is named for
// screen readers by its text.
Button {
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
