pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design
import Tacta.MySounds

// The file chooser of "Import…": several files, of the kinds the import rules take.
FileChooser {
    title: qsTr("WAV, AIFF, MP3, M4A or CAF \u00B7 up to 30 seconds and 10 MB")
    fileMode: FileChooser.OpenFiles
    acceptLabel: qsTr("Import")
    filterLabel: qsTr("Audio files")
    extensions: MySoundsFormat.importExtensions
}
