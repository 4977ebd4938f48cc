pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Onboarding

// A switch the welcome page offers: its colour, name and kind; a click picks it.
T.RadioButton {
    id: card

    property string packName
    property string type
    property string description
    property string swatch
    property bool selected

    implicitWidth: 128
    implicitHeight: 134
    // A click chooses without taking the focus, so Enter stays the step's
    // default action ("Click one, then press Enter"); Tab reaches the card and
    // Space chooses it. Return is never the card's: it goes on to the next step.
    focusPolicy: Qt.TabFocus
    // Checked follows the choice: a click only asks for it, and the binding
    // comes back after the button's own toggle.
    checked: card.selected
    autoExclusive: false
    onToggled: checked = Qt.binding(() => card.selected)
    indicator: null
    Accessible.role: Accessible.RadioButton
    Accessible.name: packName + ", " + type
    Accessible.description: description
    ToolTip.visible: hovered && description !== ""
    ToolTip.text: description
    ToolTip.delay: 600

    background: Rectangle {
        radius: 14
        color: card.selected ? Theme.withAlpha(Theme.accent, 0.14)
             : card.hovered ? Theme.hoverFill : Theme.cardFill
        border.width: card.selected ? 2 : 0
        border.color: Theme.accent

        SymbolIcon {
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 8
            width: 16
            height: 16
            visible: card.selected
            name: "checkmark.circle.fill"
            color: Theme.accent
        }
    }

    contentItem: ColumnLayout {
        spacing: 8
        Item { Layout.fillHeight: true }
        KeycapSwatch {
            Layout.alignment: Qt.AlignHCenter
            hex: card.swatch
            size: 46
        }
        Label {
            Accessible.ignored: true
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: card.width - 12
            elide: Text.ElideRight
            textFormat: Text.PlainText
            font: Theme.callout
            color: Theme.text
            text: card.packName
        }
        KindPill {
            Layout.alignment: Qt.AlignHCenter
            type: card.type
        }
        Item { Layout.fillHeight: true }
    }
}
