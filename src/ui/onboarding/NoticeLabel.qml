pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// A symbol and a short text in one colour, the symbol close beside the
// text's first line; as wide as its text (wrapping past 540), so a row
// centring it centres what shows.
Row {
    id: notice

    property string icon
    property color tint: Theme.secondaryText
    property string text
    property font font: Theme.caption

    spacing: 6
    Layout.maximumWidth: 560

    SymbolIcon {
        objectName: "noticeSymbol"
        // Centred on the first line.
        y: Math.max(0, (label.lineCount > 0 ? label.contentHeight / label.lineCount : label.height) - height) / 2
        implicitWidth: 14
        implicitHeight: 14
        name: notice.icon
        color: notice.tint
    }
    Label {
        id: label
        objectName: "noticeText"
        width: Math.min(implicitWidth, 540)
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: notice.font
        color: notice.tint
        text: notice.text
    }
}
