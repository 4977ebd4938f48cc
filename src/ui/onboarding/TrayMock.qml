pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Menu
import Tacta.Onboarding

// A drawing of the right end of a panel, Tacta's tray icon pulsing in it.
Rectangle {
    id: mock

    property bool glow
    // The icon dims while sound is off, as in the tray itself.
    property bool soundOn: true

    implicitWidth: 440
    implicitHeight: 28
    radius: 8
    color: Theme.cardFill
    border.width: 1
    border.color: Theme.withAlpha(Theme.text, 0.10)
    Accessible.role: Accessible.Graphic
    Accessible.name: "The system tray with Tacta's icon and today's key count"

    SequentialAnimation on glow {
        loops: Animation.Infinite
        PropertyAction { value: true }
        PauseAnimation { duration: 1000 }
        PropertyAction { value: false }
        PauseAnimation { duration: 1000 }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        spacing: 14

        Item { Layout.fillWidth: true }

        Rectangle {
            id: item
            implicitWidth: itemRow.implicitWidth + 16
            implicitHeight: itemRow.implicitHeight + 6
            radius: 6
            color: Theme.withAlpha(Theme.accent, mock.glow ? 0.35 : 0.15)
            border.width: 1.5
            border.color: Theme.accent
            Behavior on color { ColorAnimation { duration: 1000; easing.type: Easing.InOutQuad } }

            RowLayout {
                id: itemRow
                anchors.centerIn: parent
                spacing: 4
                TrayIconImage { pixels: 16; soundOn: mock.soundOn }
                Label { Accessible.ignored: true; text: "1,204"; textFormat: Text.PlainText; font: Theme.numbers; color: Theme.text }
            }

            SymbolIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.bottom
                anchors.topMargin: 4
                width: 12
                height: 12
                name: "arrowtriangle.up.fill"
                color: Theme.accent
            }
        }
        SymbolIcon { implicitWidth: 14; implicitHeight: 14; name: "wifi"; color: Theme.text }
        SymbolIcon { implicitWidth: 14; implicitHeight: 14; name: "battery.75percent"; color: Theme.text }
        SymbolIcon { implicitWidth: 14; implicitHeight: 14; name: "switch.2"; color: Theme.text }
        Label { Accessible.ignored: true; text: "Tue 9:41"; textFormat: Text.PlainText; font: Theme.caption; color: Theme.text }
    }
}
