import QtQuick
import Tacta.Design
import Tacta.Updates
import TactaShots

// The update window while the update downloads.
UpdateView {
    width: implicitWidth
    height: 200
    session: preview.session

    UpdaterPreview { id: preview; place: "running" }
    Component.onCompleted: {
        preview.showFound("1.1", "110", "")
        preview.showDownloading(3400000, 8200000)
    }
}
