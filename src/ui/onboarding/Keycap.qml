import QtQuick
import Tacta.Design
import Tacta.Onboarding

// A key cap in a pack's colour.
// TODO(design components): the shared KeycapSwatch once it lands.
Item {
    id: cap

    property string hex
    property real size: 40

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        anchors.fill: parent
        radius: cap.size * 0.22
        color: Qt.darker(Theme.colorFromHex(cap.hex), 1.25)
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: cap.size * 0.08
        anchors.bottomMargin: cap.size * 0.16
        radius: cap.size * 0.18
        color: Theme.colorFromHex(cap.hex)
        border.width: 1
        border.color: Theme.withAlpha(Theme.text, 0.12)
    }
}
