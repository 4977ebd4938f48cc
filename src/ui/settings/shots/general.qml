import QtQuick
import Tacta.Design
import Tacta.Settings

// The General page in an X11 session, with two muted applications.
Rectangle {
    id: shot

    required property ViewContext app

    width: 920
    height: 860
    color: Theme.window

    Component.onCompleted: app.state.muteInApps = ["org.gnome.TextEditor", "com.example.Meetings"]

    GeneralPage {
        anchors.fill: parent
        app: shot.app
        perAppMuting: true
    }
}
