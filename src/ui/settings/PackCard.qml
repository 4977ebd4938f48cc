pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Settings

// One switch pack of the library: its colour, name, kind and description. A
// click makes it the base switch; the play button only previews it. One choice
// of several, so a radio button to screen readers (Qt 6.4 reads any other
// checkable button as a check box, whatever role is declared).
T.RadioButton {
    id: card

    required property string packId
    required property string name
    required property string typeName
    required property string typeColor
    required property string description
    required property string swatch
    required property bool active
    property QtObject audio

    signal selected()

    implicitWidth: 190
    implicitHeight: implicitContentHeight + 2 * padding
    padding: 12
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    // Checked while active, so screen readers hear it from the start (the
    // button's own checked state is what it reports); a click selects and
    // leaves the state to the model.
    checked: active
    autoExclusive: false
    indicator: null
    onClicked: {
        checked = Qt.binding(() => card.active)
        selected()
    }

    ToolTip.visible: hovered && description.length > 0
    ToolTip.delay: 700
    ToolTip.text: description

    Accessible.role: Accessible.RadioButton
    Accessible.name: name
    Accessible.description: description
    Accessible.checkable: true
    Accessible.checked: active
    Accessible.selected: active

    // Return as well as Space, like every other choice.
    Keys.onReturnPressed: card.clicked()
    Keys.onEnterPressed: card.clicked()

    background: Rectangle {
        radius: 12
        color: card.active ? Theme.withAlpha(Theme.accent, 0.12)
                           : Theme.withAlpha(Theme.text, card.hovered ? 0.08 : 0.04)
        border.width: card.active ? 2 : 1
        border.color: card.active ? Theme.accent : Theme.withAlpha(Theme.text, 0.08)
        Behavior on color { ColorAnimation { duration: 120; easing.type: Easing.OutQuad } }
    }

    contentItem: PackCardFace {
        packId: card.packId
        name: card.name
        typeName: card.typeName
        typeColor: card.typeColor
        description: card.description
        swatch: card.swatch
        active: card.active
        audio: card.audio
    }
}
