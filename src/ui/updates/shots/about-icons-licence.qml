import QtQuick
import Tacta.Design
import Tacta.Updates

// The about window on the icons' licence, its list of icons taken.
AboutView {
    width: implicitWidth
    height: implicitHeight
    tab: 3
}
