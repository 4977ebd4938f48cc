pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design
import Tacta.Shell
import Tacta.Updates

ApplicationWindow {
    id: window

    required property ViewContext app
    required property WindowManager windows

    // Sized by its content.
    width: content.implicitWidth
    height: content.implicitHeight
    minimumWidth: content.implicitWidth
    minimumHeight: content.implicitHeight
    maximumWidth: content.implicitWidth
    maximumHeight: content.implicitHeight


    AboutView {
        id: content
        anchors.fill: parent
        app: window.app
    }
    // It opens with the focus on its first control, and Escape closes it.
    Component.onCompleted: content.placeFocus()
    Shortcut {
        sequence: "Escape"
        onActivated: window.close()
    }

    SettingsCommand {
        app: window.app
    }

    // Keyboard focus drawn over the window's controls.
    FocusRing {}
}
