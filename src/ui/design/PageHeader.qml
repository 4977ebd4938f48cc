pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// A settings page's badge, title and subtitle, with optional views at the trailing edge.
RowLayout {
    id: header

    // The page's stored name: "sounds", "keyboard", "mySounds", "stats" or "general".
    property string tab
    // Views at the trailing edge.
    property alias trailing: trailingRow.data

    spacing: 14

    TabInfo {
        id: info
        tab: header.tab
    }

    IconBadge {
        Layout.alignment: Qt.AlignVCenter
        systemName: info.symbol
        color: Theme.namedColor(info.colorName)
        size: 40
    }

    ColumnLayout {
        Layout.alignment: Qt.AlignVCenter
        Layout.fillWidth: true
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: info.title
            textFormat: Text.PlainText
            font: Theme.title2
            color: Theme.text
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.fillWidth: true
            text: info.subtitle
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.secondaryText
            wrapMode: Text.Wrap
        }
    }

    RowLayout {
        id: trailingRow
        Layout.alignment: Qt.AlignVCenter
        spacing: Theme.spacingSmall
    }
}
