pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Shell

// Draws nothing; each time its window is shown it hands the window manager to
// the application state as the window opener.
Item {
    id: bridge

    required property WindowManager windows
    readonly property bool shown: visible && Window.window !== null && Window.window.visible

    onShownChanged: if (shown) windows.installAsOpener()
}
