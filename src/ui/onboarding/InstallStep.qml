pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Menu
import Tacta.Onboarding

// Offers to move a downloaded copy into ~/Applications.
ColumnLayout {
    id: step

    spacing: 18

    InstallStepModel { id: model }

    Item { Layout.fillHeight: true }

    StepHeader {
        Layout.fillWidth: true
        icon: "arrow.down.app.fill"
        color: Theme.blue
        title: "Move Tacta to ~/Applications"
        subtitle: "You're running Tacta from the download. Moved to ~/Applications, it keeps its permission, starts at login and updates itself."
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 18
        // The application's own icon, then the folder it goes to.
        TrayIconImage {
            objectName: "appIcon"
            pixels: 64
            soundOn: true
            Accessible.role: Accessible.Graphic
            Accessible.name: "Tacta"
        }
        SymbolIcon { name: "arrow.right"; color: Theme.secondaryText; implicitWidth: 28; implicitHeight: 28 }
        SymbolIcon {
            objectName: "folderIcon"
            name: "folder.fill"
            color: Theme.blue
            implicitWidth: 64
            implicitHeight: 64
            Accessible.role: Accessible.Graphic
            Accessible.name: "~/Applications"
        }
    }

    ProminentButton {
        Layout.alignment: Qt.AlignHCenter
        Layout.minimumWidth: 220
        text: "Move to ~/Applications"
        Accessible.name: text
        onClicked: model.move()
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        text: model.afterMoveText
    }

    NoticeLabel {
        Layout.alignment: Qt.AlignHCenter
        visible: model.alreadyThere
        icon: "checkmark.circle.fill"
        tint: Theme.green
        text: "Tacta is already in ~/Applications. Click Keep it here to continue."
    }
    NoticeLabel {
        objectName: "restartNotice"
        Layout.alignment: Qt.AlignHCenter
        visible: model.restartText !== ""
        icon: "info.circle"
        tint: Theme.text
        text: model.restartText
    }
    NoticeLabel {
        Layout.alignment: Qt.AlignHCenter
        visible: model.errorText !== ""
        icon: "exclamationmark.triangle.fill"
        tint: Theme.orange
        text: model.errorText
    }

    Item { Layout.fillHeight: true }
}
