import QtQuick
import Tacta.Design
import Tacta.Menu

// The menu window's main page.
MenuView {
    animatePages: false
}
