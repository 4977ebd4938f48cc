pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Keyboard

// The user's own sounds for the selected keys, or a way to My Sounds when
// there are none yet.
Item {
    id: root
    required property MySoundListModel sounds

    implicitWidth: 240
    implicitHeight: 220

    ColumnLayout {
        anchors.centerIn: parent
        width: parent.width
        visible: root.sounds.isEmpty
        spacing: 8
        SymbolIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "mic"
            implicitWidth: 28
            implicitHeight: 28
            color: Theme.secondaryText
        }
        Label {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("No sounds yet")
            font: Theme.headline
        }
        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: qsTr("Record or import one in My Sounds.")
            color: Theme.secondaryText
            wrapMode: Text.WordWrap
        }
        Button {
            Layout.alignment: Qt.AlignHCenter
            text: qsTr("Open My Sounds")
            onClicked: root.sounds.openMySounds()
            Accessible.name: text
        }
    }

    ListView {
        id: list
        anchors.fill: parent
        visible: !root.sounds.isEmpty
        clip: true
        model: root.sounds
        activeFocusOnTab: true
        keyNavigationEnabled: true
        ScrollBar.vertical: ScrollBar {}
        Accessible.role: Accessible.List
        Accessible.name: qsTr("Your sounds")
        delegate: SoundChoiceRow {
            required property int index
            required title
            required subtitle
            required isChosen
            width: ListView.view.width
            // Tab and the arrows keep the focused row in sight.
            onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
            onPreview: root.sounds.preview(index)
            onChoose: root.sounds.choose(index)
        }
    }
}
