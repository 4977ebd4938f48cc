pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// The save chooser of "Export JSON…"; its button and Return in its name field save.
FileChooser {
    title: qsTr("Export Statistics")
    fileMode: FileChooser.SaveFile
    filterLabel: qsTr("JSON files")
    extensions: ["json"]
    defaultSuffix: "json"
}
