pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// "Settings…" (Ctrl+,): opens the settings window on its last page. Every
// window has its own: application-wide copies would clash and none would fire.
Shortcut {
    required property ViewContext app

    sequences: ["Ctrl+,"]
    context: Qt.WindowShortcut
    onActivated: app.state.openWindow("settings")
}
