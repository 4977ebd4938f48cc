import QtQuick
import Tacta.Design
import Tacta.Updates

// The about window on the rattlekit licence.
AboutView {
    width: implicitWidth
    height: implicitHeight
    tab: 1
}
