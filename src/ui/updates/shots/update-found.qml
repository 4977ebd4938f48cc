import QtQuick
import Tacta.Design
import Tacta.Updates
import TactaShots

// The update window with a found update and its release notes.
UpdateView {
    id: view
    width: implicitWidth
    height: 390
    session: preview.session

    UpdaterPreview { id: preview; place: "running" }
    Component.onCompleted: preview.showFound("1.1", "110",
        "- Sounds start sooner after the computer wakes up.\n"
        + "- The Keyboard page remembers the key you chose last.\n"
        + "- Fixed: the key count in the system tray could stop at midnight.")
}
