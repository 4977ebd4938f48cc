pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Dialogs

// The file chooser of "Import…". Loaded only when asked for: loading the
// dialogs module asks the desktop for its file chooser, which can block.
FileDialog {
    title: qsTr("WAV, AIFF, MP3, M4A or CAF \u00B7 up to 30 seconds and 10 MB")
    fileMode: FileDialog.OpenFiles
    acceptLabel: qsTr("Import")
    nameFilters: [qsTr("Audio files (*.wav *.wave *.aif *.aiff *.mp3 *.m4a *.caf)")]
}
