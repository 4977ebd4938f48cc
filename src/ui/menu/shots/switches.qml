import QtQuick
import Tacta.Design
import Tacta.Menu

// The "Switch Keys" page.
MenuView {
    animatePages: false
    Component.onCompleted: menu.page = "switches"
}
