pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// A page inside the menu window: a back row with the title, a divider and
// the page's content.
ColumnLayout {
    id: page

    property string title
    default property alias content: holder.data

    signal back()

    // A page that just came in: its back row takes the focus.
    function focusFirst(from, reason) {
        backRow.forceActiveFocus(reason)
    }

    spacing: 0

    AbstractButton {
        id: backRow
        objectName: "backRow"
        Layout.fillWidth: true
        padding: 12
        hoverEnabled: true
        focusPolicy: Qt.StrongFocus
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Back from %1").arg(page.title)
        Keys.onReturnPressed: page.back()
        Keys.onEnterPressed: page.back()
        onClicked: page.back()

        background: Rectangle {
            color: backRow.hovered ? Theme.hoverFill : "transparent"
        }
        contentItem: RowLayout {
            spacing: 4
            SymbolIcon {
                implicitWidth: Theme.iconSize
                implicitHeight: Theme.iconSize
                name: "chevron.left"
                color: Theme.text
            }
            Label {
                text: page.title
                font: Theme.headline
                color: Theme.text
            }
            Item { Layout.fillWidth: true }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.separator
    }
    Item {
        id: holder
        Layout.fillWidth: true
        Layout.topMargin: 6
        Layout.bottomMargin: 6
        implicitHeight: childrenRect.height
    }
}
