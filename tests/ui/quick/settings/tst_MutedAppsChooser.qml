import QtQuick
import QtTest
import Tacta.Settings

// The application chooser of "Mute in these apps", made on the first press of Add App.
Item {
    id: stage
    width: 700
    height: 600

TestCase {
    name: "MutedAppsChooser"
    when: windowShown

    Component {
        id: listComponent
        MutedAppsList {
            width: 680
            model: GeneralPageModel { app: viewContext }
        }
    }

    // Every press shows it in the application folder.
    function test_addAppShowsTheChooserInTheApplicationFolder() {
        const list = createTemporaryObject(listComponent, stage)
        verify(list)
        const model = list.model
        model.perAppMuting = true
        waitForRendering(list)
        const loader = findChild(list, "chooserLoader")
        compare(loader.item, null, "no chooser before Add App is pressed")
        const button = findChild(list, "addAppButton")
        verify(button.enabled)
        for (let press = 1; press <= 2; ++press) {
            mouseClick(button)
            tryVerify(() => loader.item !== null && loader.item.visible, 5000, "shown on press " + press)
            compare(String(loader.item.currentFolder), String(model.applicationsFolder))
            loader.item.reject()
            tryVerify(() => !loader.item.visible)
        }
    }
}
}
