import QtQuick
import Tacta.Design
import Tacta.Updates
import TactaShots

// A notice of the updater, as "Check for Updates…" in a test build shows it.
NoticeView {
    width: implicitWidth
    height: 180
    title: preview.updater.noticeTitle
    message: preview.updater.noticeMessage

    UpdaterPreview { id: preview; place: "notInApplications" }
    Component.onCompleted: preview.updater.checkByHand()
}
