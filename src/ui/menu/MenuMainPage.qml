pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Menu

// The menu's main page: the sound switch and status line, today's typing,
// the volume, the switch, profile and custom keys, and the footer.
ColumnLayout {
    id: page

    required property ViewContext app
    required property MenuModel menu

    spacing: 0

    // Back from a sub-page: the row that opened it takes the focus again.
    function focusFirst(from, reason) {
        const target = from === "switches" ? switchRow : from === "profiles" ? profileRow : soundSwitch
        target.forceActiveFocus(reason)
    }

    // Header
    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 14
        Layout.topMargin: 12
        Layout.bottomMargin: 10
        spacing: 10

        Image {
            source: "qrc:/qt/qml/Tacta/Menu/assets/logo.svg"
            sourceSize.width: 30
            sourceSize.height: 30
            Layout.preferredWidth: 30
            Layout.preferredHeight: 30
            Accessible.ignored: true
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1
            Label {
                text: "Tacta"
                font: Theme.headline
                color: Theme.text
            }
            Label {
                objectName: "statusLine"
                Layout.fillWidth: true
                text: page.menu.statusText
                textFormat: Text.PlainText
                font: Theme.caption
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: page.menu.statusTone === "notice" ? Theme.noticeText
                     : page.menu.statusTone === "on" ? Theme.green : Theme.secondaryText
            }
        }
        Switch {
            id: soundSwitch
            objectName: "soundSwitch"
            checked: page.menu.soundOn
            onToggled: page.menu.soundOn = checked
            Accessible.name: qsTr("Sound on")
            ToolTip.text: page.menu.toggleHelp
            ToolTip.visible: hovered
            ToolTip.delay: 600
        }
    }

    // Cards
    ColumnLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 10
        Layout.rightMargin: 10
        spacing: 8

        PermissionWarningRow {
            objectName: "permissionWarning"
            Layout.fillWidth: true
            visible: page.menu.showPermissionWarning
            onFix: page.menu.fixPermission()
        }

        MenuCard {
            id: stats
            Layout.fillWidth: true
            Accessible.name: qsTr("%1 keys today, %2 day streak. Open statistics").arg(page.menu.keysTodayText).arg(page.menu.streakText)
            onClicked: page.menu.openStats()

            RowLayout {
                width: stats.availableWidth
                spacing: 12
                ColumnLayout {
                    spacing: 0
                    Label {
                        text: page.menu.keysTodayText
                        // The UI font draws digits tabular, so the width holds while the count grows.
                        font: Theme.title2
                        color: Theme.text
                    }
                    Label {
                        text: qsTr("keys today")
                        font: Theme.caption
                        color: Theme.secondaryText
                    }
                }
                Item { Layout.fillWidth: true }
                ColumnLayout {
                    spacing: 0
                    RowLayout {
                        Layout.alignment: Qt.AlignRight
                        spacing: 3
                        SymbolIcon {
                            implicitWidth: 16
                            implicitHeight: 16
                            name: "flame.fill"
                            color: streakCount.color
                        }
                        Label {
                            id: streakCount
                            text: page.menu.streakText
                            font: Theme.headline
                            color: page.menu.streakActive ? Theme.noticeText : Theme.secondaryText
                        }
                    }
                    Label {
                        Layout.alignment: Qt.AlignRight
                        text: qsTr("day streak")
                        font: Theme.caption
                        color: Theme.secondaryText
                    }
                }
                SymbolIcon {
                    implicitWidth: 10
                    implicitHeight: 10
                    name: "chevron.right"
                    color: Theme.tertiaryText
                }
            }
        }

        // Volume
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: volumeRow.implicitHeight + 16
            radius: 10
            color: Theme.withAlpha(Theme.text, Theme.dark ? 0.08 : 0.05)
            RowLayout {
                id: volumeRow
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                spacing: 8
                Item {
                    implicitWidth: 18
                    implicitHeight: 16
                    SymbolIcon {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        name: page.menu.volumeSymbol
                        color: Theme.secondaryText
                    }
                }
                ValueSlider {
                    objectName: "volumeSlider"
                    Layout.fillWidth: true
                    from: 0
                    to: 1
                    value: page.menu.volume
                    onMoved: page.menu.volume = value
                    Accessible.name: qsTr("Volume")
                }
                Label {
                    objectName: "volumePercent"
                    Layout.preferredWidth: 38
                    horizontalAlignment: Text.AlignRight
                    text: page.menu.volumePercentText
                    font: Theme.numbers
                    color: Theme.secondaryText
                }
            }
        }

        // Switch, profile and custom keys
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: rows.implicitHeight + 8
            radius: 10
            color: Theme.withAlpha(Theme.text, Theme.dark ? 0.08 : 0.05)
            ColumnLayout {
                id: rows
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 0

                MenuRow {
                    id: switchRow
                    objectName: "switchRow"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Switch Keys: %1").arg(page.menu.switchName)
                    onClicked: page.menu.page = "switches"
                    KeycapSwatch {
                        hex: page.menu.switchSwatch
                        size: 26
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            Layout.fillWidth: true
                            text: page.menu.switchName
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.callout
                            color: switchRow.foreground
                        }
                        Label {
                            text: qsTr("Switch Keys")
                            font: Theme.caption
                            color: switchRow.foreground
                            opacity: 0.7
                        }
                    }
                    PreviewButton {
                        packId: page.menu.basePackId
                        audio: page.app.audio
                        symbolColor: switchRow.hovered ? Theme.white : Theme.secondaryText
                        help: qsTr("Preview %1").arg(page.menu.switchName)
                    }
                    SymbolIcon {
                        implicitWidth: 10
                        implicitHeight: 10
                        name: "chevron.right"
                        color: switchRow.foreground
                        opacity: 0.6
                    }
                }
                MenuRow {
                    id: profileRow
                    objectName: "profileRow"
                    Layout.fillWidth: true
                    Accessible.name: qsTr("Profile: %1").arg(page.menu.profileName)
                    onClicked: page.menu.page = "profiles"
                    Item {
                        implicitWidth: 26
                        implicitHeight: 18
                        SymbolIcon {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            name: "person.crop.square"
                            color: profileRow.foreground
                        }
                    }
                    Label {
                        text: qsTr("Profile")
                        font: Theme.body
                        color: profileRow.foreground
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        Layout.maximumWidth: 140
                        text: page.menu.profileName
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.callout
                        color: profileRow.foreground
                        opacity: 0.7
                    }
                    SymbolIcon {
                        implicitWidth: 10
                        implicitHeight: 10
                        name: "chevron.right"
                        color: profileRow.foreground
                        opacity: 0.6
                    }
                }
                MenuRow {
                    id: customizeRow
                    Layout.fillWidth: true
                    Accessible.name: page.menu.customCountText.length > 0
                                     ? qsTr("Customize Keys…, %1").arg(page.menu.customCountText)
                                     : qsTr("Customize Keys…")
                    onClicked: page.menu.openCustomize()
                    Item {
                        implicitWidth: 26
                        implicitHeight: 18
                        SymbolIcon {
                            anchors.centerIn: parent
                            width: 16
                            height: 16
                            name: "keyboard"
                            color: customizeRow.foreground
                        }
                    }
                    Label {
                        text: qsTr("Customize Keys…")
                        font: Theme.body
                        color: customizeRow.foreground
                    }
                    Item { Layout.fillWidth: true }
                    Label {
                        objectName: "customCount"
                        visible: text.length > 0
                        text: page.menu.customCountText
                        font: Theme.caption
                        color: customizeRow.foreground
                        opacity: 0.7
                    }
                }
            }
        }
    }

    // Footer
    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 10
        spacing: 6

        FooterButton {
            text: qsTr("Settings")
            symbol: "gearshape"
            onClicked: page.menu.openSettings()
        }
        FooterButton {
            id: more
            objectName: "moreButton"
            text: qsTr("More")
            symbol: "ellipsis.circle"
            Accessible.role: Accessible.ButtonMenu
            onClicked: moreMenu.toggle()

            NamedMenu {
                id: moreMenu
                objectName: "moreMenu"
                title: qsTr("More")
                // Opens upward when the window's bottom edge is near the screen's.
                y: -implicitHeight
                MenuItem { text: qsTr("What's New…"); onTriggered: page.menu.openWhatsNew() }
                MenuItem {
                    text: qsTr("Check for Updates…")
                    enabled: page.menu.canCheckForUpdates
                    onTriggered: page.menu.checkForUpdates()
                }
                MenuSeparator {}
                MenuItem { text: qsTr("Welcome Tour…"); onTriggered: page.menu.welcomeTour() }
                MenuItem { text: qsTr("About Tacta"); onTriggered: page.menu.openAbout() }
            }
        }
        Item { Layout.fillWidth: true }
        FooterButton {
            text: qsTr("Quit")
            symbol: "power"
            onClicked: page.menu.quit()
        }
    }
}
