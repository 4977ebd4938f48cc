import QtQuick
import QtTest
import Tacta.Stats

// The save chooser of the Statistics page, made on the first press of Export.
Item {
    id: stage
    width: 900
    height: 700

TestCase {
    name: "StatsExport"
    when: windowShown

    Component {
        id: pageComponent
        StatsPage { width: 880; height: 680; app: viewContext }
    }

    // Every press shows it in the proposed folder with the proposed name.
    function test_exportShowsTheChooserWithTheProposal() {
        const page = createTemporaryObject(pageComponent, stage)
        verify(page)
        waitForRendering(page)
        const loader = findChild(page, "exportLoader")
        compare(loader.item, null, "no chooser before Export is pressed")
        const button = findChild(page, "exportButton")
        for (let press = 1; press <= 2; ++press) {
            mouseClick(button)
            tryVerify(() => loader.item !== null && loader.item.visible, 5000, "shown on press " + press)
            compare(String(loader.item.currentFolder), String(page.model.exportFolder))
            compare(String(loader.item.selectedFile), String(page.model.exportProposal))
            loader.item.reject()
            tryVerify(() => !loader.item.visible)
        }
    }
}
}
