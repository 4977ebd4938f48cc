pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// The chooser of "Add App…": one application or several.
FileChooser {
    title: qsTr("Mute in these apps")
    acceptLabel: qsTr("Mute")
    fileMode: FileChooser.OpenFiles
    filterLabel: qsTr("Applications")
    // Desktop entries end in ".desktop" exactly; no other file is read as one.
    extensions: ["desktop"]
    anyCase: false
}
