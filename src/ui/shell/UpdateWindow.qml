pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design
import Tacta.Shell
import Tacta.Updates

// The standard update window, on screen while the update session wants it.
ApplicationWindow {
    id: window

    required property ViewContext app
    required property WindowManager windows
    readonly property UpdateSession session: app.updater ? app.updater.session : null

    width: content.implicitWidth
    height: content.implicitHeight
    minimumWidth: content.implicitWidth
    minimumHeight: content.implicitHeight
    maximumWidth: content.implicitWidth
    maximumHeight: content.implicitHeight

    // Closed by the window's own button: the same as dismissing it.
    onClosing: if (session && session.windowWanted) session.dismiss()

    Connections {
        target: window.session
        function onWindowWantedChanged() {
            if (!window.session.windowWanted)
                window.close()
        }
    }

    UpdateView {
        id: content
        anchors.fill: parent
        session: window.session
    }

    // Keyboard focus drawn over the window's controls.
    FocusRing {}

    SettingsCommand {
        app: window.app
    }
}
