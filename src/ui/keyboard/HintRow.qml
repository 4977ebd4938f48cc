pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// Under the keyboard: what the dots mean and how to pick keys, on one line
// when it fits, else on two with the hint cut at its end.
Item {
    id: root
    property bool showsOtherSwitch: false

    readonly property bool oneLine: oneLineRow.implicitWidth <= width
    implicitWidth: oneLineRow.implicitWidth
    implicitHeight: oneLine ? oneLineRow.implicitHeight : twoLines.implicitHeight

    RowLayout {
        id: oneLineRow
        visible: root.oneLine
        width: root.width
        spacing: 18
        KeyBadgeLegend { showsOtherSwitch: root.showsOtherSwitch }
        Item { Layout.fillWidth: true; Layout.minimumWidth: 8 }
        HintLabel { symbol: "hand.tap"; text: qsTr("Click or press a key to hear and select it") }
        HintLabel { symbol: "cursorarrow.click"; text: qsTr("⇧-click for several") }
    }

    ColumnLayout {
        id: twoLines
        visible: !root.oneLine
        width: root.width
        spacing: 6
        KeyBadgeLegend { showsOtherSwitch: root.showsOtherSwitch }
        HintLabel {
            Layout.fillWidth: true
            symbol: "hand.tap"
            text: qsTr("Click or press a key to hear and select it · ⇧-click for several")
        }
    }

    component HintLabel: RowLayout {
        property string symbol
        property alias text: label.text
        spacing: 5
        SymbolIcon {
            name: parent.symbol
            implicitWidth: 12
            implicitHeight: 12
            color: Theme.secondaryText
        }
        Label {
            id: label
            Layout.fillWidth: true
            font: Theme.caption
            color: Theme.secondaryText
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }
}
