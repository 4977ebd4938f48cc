pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design

// The header above a group of the compact pack list.
Label {
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 2
    font: Theme.caption2
    color: Theme.secondaryText
    textFormat: Text.PlainText
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
