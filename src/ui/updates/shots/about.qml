import QtQuick
import Tacta.Design
import Tacta.Updates

// The about window on its first tab, the sound credits.
AboutView {
    width: implicitWidth
    height: implicitHeight
}
