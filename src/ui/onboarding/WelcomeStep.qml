pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding

// Greets a new user and lets them pick a first switch sound.
ColumnLayout {
    id: step

    required property ViewContext app

    spacing: 22

    PackCardsModel {
        id: packs
        kind: "switches"
        app: step.app
    }

    Item { Layout.fillHeight: true }

    StepHeader {
        Layout.fillWidth: true
        icon: "keyboard.fill"
        color: Theme.orange
        title: "Welcome to Tacta"
        subtitle: "Real mechanical keyboard sounds as you type, in every app.\nPick a sound to start; tap one to hear it."
    }

    RowLayout {
        Layout.alignment: Qt.AlignHCenter
        spacing: 12
        Repeater {
            model: packs
            delegate: PackCard {
                required property int index
                required property string name
                required type
                required description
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
        wrapMode: Text.WordWrap
        textFormat: Text.PlainText
        font: Theme.caption
        color: Theme.secondaryText
        text: packs.moreText
    }

    Item { Layout.fillHeight: true }
}
