pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Onboarding

// A fun pack on Enter, Space and Backspace: a click puts it on or takes it off.
// The packs share those keys, so at most one is on: radio buttons to screen
// readers (Qt 6.4 reads any other checkable button as a check box).
T.RadioButton {
    id: card

    property string packName
    property string soundNames
    property string swatch
    property bool selected

    implicitWidth: 260
    implicitHeight: implicitContentHeight + 24
    // A click chooses without taking the focus, so Enter stays the step's
    // default action ("Click one, then press Enter"); Tab reaches the card and
    // Space chooses it. Return is never the card's: it goes on to the next step.
    focusPolicy: Qt.TabFocus
    // Checked follows the profile: a click only asks for the change, and
    // the binding comes back after the box's own toggle.
    checked: card.selected
    onToggled: checked = Qt.binding(() => card.selected)
    autoExclusive: false
    indicator: null
    Accessible.role: Accessible.RadioButton
    Accessible.name: packName
    Accessible.description: qsTr("%1 on Enter, Space and Backspace").arg(soundNames)

    background: Rectangle {
        radius: 12
        color: card.selected ? Theme.withAlpha(Theme.accent, 0.14)
             : card.hovered ? Theme.hoverFill : Theme.cardFill
        border.width: card.selected ? 2 : 0
        border.color: Theme.accent
    }

    contentItem: RowLayout {
        spacing: 12
        anchors.margins: 12

        KeycapSwatch { hex: card.swatch; size: 40 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Accessible.ignored: true
                Layout.fillWidth: true
                elide: Text.ElideRight
                textFormat: Text.PlainText
                font: Theme.headline
                color: Theme.text
                text: card.packName
            }
            Label {
                Accessible.ignored: true
                Layout.fillWidth: true
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
                font: Theme.caption
                color: Theme.secondaryText
                text: card.soundNames
            }
        }
        SymbolIcon {
            implicitWidth: 20
            implicitHeight: 20
            name: card.selected ? "checkmark.circle.fill" : "plus.circle"
            color: card.selected ? Theme.accent : Theme.secondaryText
        }
    }
    leftPadding: 12
    rightPadding: 12
    topPadding: 12
    bottomPadding: 12
}
