import QtQuick
import QtQuick.Layouts
import Tacta.Design
import Tacta.Packs

// The fun-pack controls: the list's fun rows (one pack on), the "Fun pack"
// menu button and the fun sounds for two selected keys.
Rectangle {
    id: sheet
    required property ViewContext app

    color: Theme.window
    implicitWidth: layout.implicitWidth + 32
    implicitHeight: layout.implicitHeight + 32

    RowLayout {
        id: layout
        anchors.centerIn: parent
        spacing: 24

        SwitchList {
            Layout.preferredWidth: 320
            Layout.alignment: Qt.AlignTop
            app: sheet.app
            maximumHeight: 2000
        }
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            spacing: 12
            FunPackApplyButton { app: sheet.app }
            FunSoundList {
                Layout.preferredWidth: 300
                app: sheet.app
                codes: [36, 49]
            }
        }
    }
}
