pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs

// The save dialog of "Export JSON…". Loaded only when asked for: loading the
// dialogs module asks the desktop for its file chooser, which can block.
FileDialog {
    title: qsTr("Export Statistics")
    fileMode: FileDialog.SaveFile
    nameFilters: [qsTr("JSON files (*.json)")]
    defaultSuffix: "json"
}
