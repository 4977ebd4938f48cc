pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// A symbol and a short text in one colour.
RowLayout {
    id: notice

    property string icon
    property color tint: Theme.secondaryText
    property string text
    property font font: Theme.caption

    spacing: 6
    Layout.maximumWidth: 560

    SymbolIcon {
        Layout.alignment: Qt.AlignTop
        implicitWidth: 14
        implicitHeight: 14
        name: notice.icon
        color: notice.tint
    }
    Label {
        Layout.maximumWidth: 540
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: notice.font
        color: notice.tint
        text: notice.text
    }
}
