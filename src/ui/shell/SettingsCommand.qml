import QtQuick
import Tacta.Design

// "Settings…" (Ctrl+,): opens the settings window on its last page, from any window.
Shortcut {
    required property ViewContext app

    sequences: ["Ctrl+,"]
    context: Qt.ApplicationShortcut
    onActivated: app.state.openWindow("settings")
}
