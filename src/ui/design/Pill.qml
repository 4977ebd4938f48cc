pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design

// A short label on a capsule tinted with its colour.
Item {
    id: pill

    property string text
    property color color: Theme.accent

    implicitWidth: label.implicitWidth + 14
    implicitHeight: label.implicitHeight + 4
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.withAlpha(pill.color, 0.16)
    }
    Label {
        id: label
        anchors.centerIn: parent
        text: pill.text
        textFormat: Text.PlainText
        Accessible.ignored: true  // read in the pill's name
        font.family: Theme.caption2.family
        font.pointSize: Theme.caption2.pointSize
        font.weight: Font.DemiBold
        color: pill.color
    }
}
