import QtQuick
import Tacta.Design
import Tacta.Menu

// The "Profile" page.
MenuView {
    animatePages: false
    Component.onCompleted: menu.page = "profiles"
}
