pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Packs

// One pack of the compact pack list: a switch pack, one choice of several, or a
// fun pack, of which at most one holds Enter, Space and Backspace; so a radio
// button to screen readers (Qt 6.4 reads any other checkable button as a check
// box, whatever role is declared). Hovered, it fills with the accent colour.
T.RadioButton {
    id: row

    property string packId
    property string title
    property string swatch
    property bool isChecked
    property string help
    // What screen readers say of it, where the tooltip speaks of the mouse.
    property string description: help
    // The application's audio controller, for the preview.
    property QtObject audio

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftInset: 4
    rightInset: 4
    leftPadding: 12
    rightPadding: 12
    topPadding: 4
    bottomPadding: 4
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding

    // The button's own checked state is what screen readers hear; a click
    // leaves the state to the model.
    checked: isChecked
    autoExclusive: false
    indicator: null
    onToggled: checked = Qt.binding(() => row.isChecked)

    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.description: description
    ToolTip.text: help
    ToolTip.visible: hovered && help.length > 0
    ToolTip.delay: 800

    Keys.onReturnPressed: row.clicked()
    Keys.onEnterPressed: row.clicked()

    background: Rectangle {
        radius: 5
        color: row.hovered ? Theme.withAlpha(Theme.accent, 0.85) : "transparent"
    }

    contentItem: PackRowContent {
        packId: row.packId
        title: row.title
        swatch: row.swatch
        marked: row.isChecked
        hovered: row.hovered
        audio: row.audio
    }
}
