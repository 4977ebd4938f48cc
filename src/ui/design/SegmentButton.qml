pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tacta.Design

// One segment of a segmented picker: a button drawn in a row of its
// siblings, the current one filled. One choice of several, so a radio button
// to screen readers (Qt 6.4 reads any other checkable button as a check box).
// `chosen` drives it; a click only asks for the choice.
T.RadioButton {
    id: segment

    property bool chosen

    checked: chosen
    autoExclusive: false
    onToggled: checked = Qt.binding(() => segment.chosen)
    indicator: null
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 4
    implicitWidth: Math.max(72, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(24, implicitContentHeight + topPadding + bottomPadding)

    Accessible.role: Accessible.RadioButton
    Accessible.name: text
    Accessible.checkable: true
    Accessible.checked: chosen

    // Return as well as Space, like every other choice.
    Keys.onReturnPressed: segment.clicked()
    Keys.onEnterPressed: segment.clicked()

    background: Rectangle {
        radius: Theme.controlRadius
        color: segment.chosen ? Theme.withAlpha(Theme.accent, 0.18)
                              : segment.down ? Theme.pressedFill
                              : segment.hovered ? Theme.hoverFill : Theme.cardFill
        border.width: 1
        border.color: segment.chosen ? Theme.withAlpha(Theme.accent, 0.6) : Theme.cardStroke
    }

    contentItem: Label {
        text: segment.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        font.weight: segment.chosen ? Font.DemiBold : Font.Normal
        color: Theme.text
        Accessible.ignored: true  // read in the segment's name
    }
}
