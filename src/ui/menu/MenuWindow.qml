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

    onActiveChanged: if (!active && !asWindow) window.hide()
    // Shown as a window, its first control takes the focus: the panel that
    // holds the controls is nothing to work (a reader names it "panel").
    onVisibleChanged: if (visible && asWindow) view.focusFirstControl()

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
