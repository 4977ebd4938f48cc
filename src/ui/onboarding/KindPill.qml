pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design
import Tacta.Onboarding

// A pack's kind as a small coloured pill.
Rectangle {
    id: pill

    property string type

    readonly property color tint: type === "linear" ? Theme.blue
                                : type === "tactile" ? Theme.orange
                                : type === "clicky" ? Theme.purple
                                : Theme.pink

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    radius: height / 2
    color: Theme.withAlpha(tint, 0.16)

    Label {
        id: label
        // Only on the pack cards, whose names already say the kind.
        Accessible.ignored: true
        anchors.centerIn: parent
        text: pill.type
        textFormat: Text.PlainText
        font.family: Theme.caption2.family
        font.pointSize: Theme.caption2.pointSize
        font.weight: Font.DemiBold
        color: pill.tint
    }
}
