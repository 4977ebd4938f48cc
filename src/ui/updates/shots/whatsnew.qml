import QtQuick
import Tacta.Design
import Tacta.Updates

// The what's-new window with the installed change log.
WhatsNewView {
    width: implicitWidth
    height: implicitHeight
}
