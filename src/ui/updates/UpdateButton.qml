pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// A dialog button that answers Space, Enter and Return and is named for
// screen readers by its text; `prominent` for the dialog's default button.
ProminentButton {
    prominent: false
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
}
