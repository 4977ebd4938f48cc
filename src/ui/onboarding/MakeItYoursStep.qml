pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// Fun packs on single keys, and the ways into the settings.
ColumnLayout {
    id: step

    required property ViewContext app

    spacing: 18

    PackCardsModel {
        id: packs
        kind: "fun"
        app: step.app
    }

    Item { Layout.fillHeight: true }

    StepHeader {
        Layout.fillWidth: true
        icon: "party.popper.fill"
        color: Theme.purple
        title: "Make it yours"
        subtitle: "Only Tacta lets you give any key its own sound. Try a fun pack on Enter, Space and Backspace:"
    }

    // More fun packs than fit side by side wrap onto further rows.
    GridLayout {
        Layout.alignment: Qt.AlignHCenter
        columns: Math.max(1, Math.min(packs.count, 2))
        columnSpacing: 12
        rowSpacing: 12
        Repeater {
            model: packs
            delegate: FunPackCard {
                required property int index
                required property string name
                required soundNames
                required swatch
                required selected
                packName: name
                onClicked: packs.activate(index)
            }
        }
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        text: packs.hint
    }

    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        Layout.preferredWidth: 420
        implicitHeight: 1
        color: Theme.separator
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 24
        LinkButton {
            symbol: "keyboard"
            text: "Choose a sound for any key…"
            onClicked: packs.openKeySounds()
        }
        LinkButton {
            symbol: "mic"
            text: "Record your own sound…"
            onClicked: packs.openMySounds()
        }
    }

    Item { Layout.fillHeight: true }
}
