pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Tacta.Design
import Tacta.Shell
import Tacta.Updates

// The updater's notice: never modal, replaced by the next one.
ApplicationWindow {
    id: window

    required property ViewContext app
    required property WindowManager windows
    readonly property Updater updater: app.updater

    flags: Qt.Dialog
    // Named for what it says: the menu window is "Tacta" already.
    title: updater ? updater.noticeTitle : ""
    width: content.implicitWidth
    height: content.implicitHeight
    minimumWidth: content.implicitWidth
    minimumHeight: content.implicitHeight
    maximumWidth: content.implicitWidth
    maximumHeight: content.implicitHeight

    onClosing: if (updater && updater.noticeOpen) updater.closeNotice()

    Connections {
        target: window.updater
        function onNoticeChanged() {
            if (!window.updater.noticeOpen)
                window.close()
        }
    }

    NoticeView {
        id: content
        anchors.fill: parent
        // OK has the focus from the start.
        focus: true
        title: window.updater ? window.updater.noticeTitle : ""
        message: window.updater ? window.updater.noticeMessage : ""
        onClosed: if (window.updater) window.updater.closeNotice()
    }

    // Keyboard focus drawn over the window's controls.
    FocusRing {}

    SettingsCommand {
        app: window.app
    }
}
