pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Packs

// "Fun pack": puts a fun pack on Enter, Space and Backspace or takes it off,
// and clears the own sounds of those three keys.
Button {
    id: button

    required property ViewContext app

    text: qsTr("Fun pack")
    focusPolicy: Qt.StrongFocus
    Accessible.name: text
    Accessible.description: help
    readonly property string help: qsTr("Gives Enter, Space and Backspace the pack's sounds; every other key keeps its sound")
    ToolTip.text: help
    ToolTip.visible: hovered
    ToolTip.delay: 800

    contentItem: RowLayout {
        spacing: 6
        SymbolIcon {
            implicitWidth: Theme.iconSize
            implicitHeight: Theme.iconSize
            name: "party.popper"
            color: Theme.text
        }
        Label {
            text: button.text
            font: Theme.body
            color: Theme.text
        }
        SymbolIcon {
            implicitWidth: 10
            implicitHeight: 10
            name: "chevron.right"
            rotation: 90
            color: Theme.secondaryText
        }
    }

    onClicked: menu.toggle()

    FunPackMenuModel {
        id: packs
        app: button.app
    }

    NamedMenu {
        id: menu
        title: qsTr("Fun pack")
        y: button.height

        Instantiator {
            model: packs
            delegate: MenuItem {
                required property int index
                required property var model
                text: model.title
                // A checkmark in front while the pack is on for the active profile.
                icon.source: model.checked ? "qrc:/qt/qml/Tacta/Design/assets/symbols/checkmark.svg" : ""
                icon.color: Theme.text
                Accessible.checkable: true
                Accessible.checked: model.checked
                onTriggered: packs.toggle(index)
            }
            onObjectAdded: (index, object) => menu.insertItem(index, object)
            onObjectRemoved: (index, object) => menu.removeItem(object)
        }
        MenuSeparator {}
        MenuItem {
            text: qsTr("Reset Enter, Space, Backspace")
            onTriggered: packs.resetFunKeys()
        }
    }
}
