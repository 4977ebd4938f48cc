pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// The top of every first-run page: a badge, a title and what the page is for.
// `compact` puts a smaller badge beside the title, for a page that needs the
// room below it.
ColumnLayout {
    id: header

    property string icon
    property color color: Theme.blue
    property string title
    property string subtitle
    property bool compact: false

    spacing: 8

    IconBadge {
        Layout.alignment: Qt.AlignHCenter
        visible: !header.compact
        systemName: header.icon
        color: header.color
        size: 52
    }
    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        Layout.fillWidth: !header.compact
        Layout.maximumWidth: header.width
        spacing: 10
        IconBadge {
            visible: header.compact
            systemName: header.icon
            color: header.color
            size: 32
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            textFormat: Text.PlainText
            font: Theme.title
            color: Theme.text
            text: header.title
            Accessible.role: Accessible.Heading
        }
    }
    Label {
        Layout.fillWidth: true
        // A line that wraps only once this layout gives the label its width
        // changes its height within the layouts' own pass, which they miss:
        // the height comes from a copy laid out at the page's width, known
        // before any layout runs (the header spans the page).
        Layout.preferredHeight: subtitleLines.implicitHeight
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.body
        color: Theme.secondaryText
        text: header.subtitle
        visible: text !== ""
    }
    Text {
        id: subtitleLines
        visible: false
        width: header.parent ? header.parent.width : header.width
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.body
        text: header.subtitle
    }
}
