import QtQuick
import QtQuick.Controls
import Tacta.Design

// Placeholder until the area's view lands.
Pane {
    required property ViewContext app

    implicitWidth: 480
    implicitHeight: 320
    Label { anchors.centerIn: parent; text: "MenuView" }
}
