import QtQuick
import QtTest
import Tacta.Design
import Tacta.Menu

Item {
    id: stage
    width: 400
    height: 700

    TestCase {
        name: "MenuView"
        when: windowShown

        Component {
            id: viewComponent
            MenuView { app: viewContext; animatePages: false }
        }

        function init() {
            viewContext.state.isEnabled = true
            viewContext.state.volume = 0.7
        }

        function test_volumePercent_data() {
            return [
                { tag: "zero", volume: 0, text: "0%" },
                { tag: "half up", volume: 0.125, text: "13%" },
                { tag: "seventy", volume: 0.7, text: "70%" },
            ]
        }

        function test_volumePercent(data) {
            const view = createTemporaryObject(viewComponent, stage)
            viewContext.state.volume = data.volume
            compare(findChild(view, "volumePercent").text, data.text)
        }

        function test_statusLineFollowsTheSwitch() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            const sound = findChild(view, "soundSwitch")
            compare(findChild(view, "statusLine").text, "Sound on")
            mouseClick(sound)
            compare(viewContext.state.isEnabled, false)
            verify(findChild(view, "statusLine").text.startsWith("Sound off"))
            viewContext.state.isEnabled = true
            viewContext.state.volume = 0
            compare(findChild(view, "statusLine").text, "Volume is at 0%")
        }

        function test_subPagesAndBack() {
            const view = createTemporaryObject(viewComponent, stage)
            waitForRendering(view)
            mouseClick(findChild(view, "profileRow"))
            compare(view.menu.page, "profiles")
            waitForRendering(view)
            mouseClick(findChild(view, "backRow"))
            compare(view.menu.page, "main")
            const row = findChild(view, "switchRow")
            row.forceActiveFocus(Qt.TabFocusReason)
            keyClick(Qt.Key_Space)
            compare(view.menu.page, "switches")
        }

        function test_noPermissionWarningWhileKeysAreHeard() {
            const view = createTemporaryObject(viewComponent, stage)
            compare(viewContext.state.hasAccessibility, true)
            compare(findChild(view, "permissionWarning").visible, false)
        }
    }
}
