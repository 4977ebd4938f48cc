import QtQuick
import Tacta.Design
import Tacta.Settings

// The Sounds page as the settings window shows it.
Rectangle {
    id: shot

    required property ViewContext app

    width: 920
    height: 1000
    color: Theme.window

    SoundsPage {
        anchors.fill: parent
        app: shot.app
    }
}
