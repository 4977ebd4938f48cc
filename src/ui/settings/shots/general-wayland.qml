import QtQuick
import Tacta.Design
import Tacta.Settings

// The General page in a Wayland session: muting per application is off.
Rectangle {
    id: shot

    required property ViewContext app

    width: 920
    height: 860
    color: Theme.window

    Component.onCompleted: app.state.muteInApps = []

    GeneralPage {
        anchors.fill: parent
        app: shot.app
        perAppMuting: false
    }
}
