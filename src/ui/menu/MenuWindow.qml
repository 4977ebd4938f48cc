pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design
import Tacta.Menu

// The small window the tray icon opens. It is let go while hidden; its page
// and scroll live in `place`, which its owner keeps. Escape, a click
// elsewhere or losing the focus close it. Without a tray it is an ordinary window.
Window {
    id: window

    required property ViewContext app
    // An ordinary window with a frame instead of a popup (no tray to open it from).
    property bool asWindow: false
    property string trayProblem
    property MenuPlace place

    title: "Tacta"
    flags: asWindow ? Qt.Window : (Qt.Tool | Qt.FramelessWindowHint | Qt.WindowStaysOnTopHint)
    color: Theme.window
    width: view.implicitWidth
    height: view.implicitHeight
    minimumWidth: view.implicitWidth
    maximumWidth: view.implicitWidth
    minimumHeight: view.implicitHeight
    maximumHeight: view.implicitHeight

    // As a window, its first control takes the focus once the window has it
    // (the user opened it or went to it), unless a click gave it to another:
    // the panel that holds the controls is nothing to work (a reader names
    // it "panel"). A window shown on its own is left without the focus, so
    // keys typed elsewhere never reach its controls.
    onActiveChanged: {
        if (!active && !asWindow)
            window.hide()
        else if (active && asWindow)
            firstFocusLater.restart()
    }
    // After the press that activated the window has given its focus.
    Timer {
        id: firstFocusLater
        interval: 0
        onTriggered: window.focusFirstControlUnlessOneHasIt()
    }

    function focusFirstControlUnlessOneHasIt() {
        const focused = window.activeFocusItem
        if (window.active && (focused === null || focused === view || focused === window.contentItem))
            view.focusFirstControl()
    }

    MenuView {
        id: view
        anchors.fill: parent
        app: window.app
        trayProblem: window.trayProblem
        place: window.place
        focus: true
        onDismissRequested: if (!window.asWindow) window.hide()
    }

    // A thin outline, so the popup stands apart from what lies under it.
    Rectangle {
        anchors.fill: parent
        visible: !window.asWindow
        color: "transparent"
        border.width: 1
        border.color: Theme.separator
    }

    // One sequence only: the platform's Quit is Ctrl+Q too, and two
    // registrations of the same keys make Qt drop the press as ambiguous.
    Shortcut {
        sequence: "Ctrl+Q"
        context: Qt.WindowShortcut
        onActivated: view.menu.quit()
    }
    Shortcut {
        sequence: "Ctrl+,"
        context: Qt.WindowShortcut
        onActivated: view.menu.openSettings()
    }
}
