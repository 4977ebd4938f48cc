pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// Plays a pack's preview without changing any setting, profile or choice.
SymbolButton {
    id: preview

    // The pack to preview.
    property string packId
    // Plays it: the application's audio controller (anything with previewPack(packId)).
    property var audio

    symbol: "play.circle.fill"
    symbolSize: 20
    help: qsTr("Preview")
    onClicked: if (audio) audio.previewPack(packId)
}
