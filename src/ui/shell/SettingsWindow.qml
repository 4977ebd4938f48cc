pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design
import Tacta.Shell
import Tacta.Settings

ApplicationWindow {
    id: window

    required property ViewContext app
    required property WindowManager windows

    minimumWidth: content.implicitWidth
    minimumHeight: content.implicitHeight

    WindowOpenerBridge {
        windows: window.windows
    }

    SettingsView {
        id: content
        anchors.fill: parent
        app: window.app
    }

    SettingsCommand {
        app: window.app
    }
}
