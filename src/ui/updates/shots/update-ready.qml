import QtQuick
import Tacta.Design
import Tacta.Updates
import TactaShots

// The update window once the update is downloaded and checked.
UpdateView {
    width: implicitWidth
    height: 170
    session: preview.session

    UpdaterPreview { id: preview; place: "running" }
    Component.onCompleted: {
        preview.showFound("1.1", "110", "")
        preview.showReady()
    }
}
