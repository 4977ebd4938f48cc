pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// A section's title in the headline style, with an optional note at the
// trailing edge; 4 of padding on each side.
Item {
    id: section

    property string text
    // Empty shows nothing at the trailing edge.
    property string trailing
    readonly property alias titleItem: title

    implicitWidth: row.implicitWidth + 8
    implicitHeight: row.implicitHeight

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        spacing: Theme.spacingSmall

        Label {
            id: title
            Layout.alignment: Qt.AlignBaseline
            Layout.fillWidth: true
            text: section.text
            textFormat: Text.PlainText
            font: Theme.headline
            color: Theme.text
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        Label {
            Layout.alignment: Qt.AlignBaseline
            visible: section.trailing.length > 0
            text: section.trailing
            textFormat: Text.PlainText
            font: Theme.caption
            color: Theme.secondaryText
        }
    }
}
