import QtQuick
import Tacta.Design
import Tacta.Menu

// The main page with a notice in the header (volume at 0 %).
MenuView {
    animatePages: false

    property real hadVolume

    Component.onCompleted: {
        hadVolume = app.state.volume
        app.state.volume = 0
    }
    // The fixture is shared by every shot.
    Component.onDestruction: app.state.volume = hadVolume
}
