pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs

// The chooser of "Add App…". Loaded only when asked for: loading the dialogs
// module asks the desktop for its file chooser, which can block.
FileDialog {
    title: qsTr("Mute in these apps")
    acceptLabel: qsTr("Mute")
    fileMode: FileDialog.OpenFiles
    nameFilters: [qsTr("Applications (*.desktop)")]
}
