import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Settings

// The sound block at the sidebar's foot shows its status line whole, on one
// line, at the sidebar's narrowest.
Item {
    id: stage
    width: 1060
    height: 640

    TestCase {
        name: "SidebarStatus"
        when: windowShown

        Component {
            id: viewComponent
            SettingsView { app: viewContext }
        }

        function cleanup() {
            viewContext.state.volume = 0.7
            viewContext.state.isEnabled = true
        }

        function test_statusLineIsWholeAtTheNarrowestSidebar_data() {
            return [
                { tag: "volume at 0", volume: 0, enabled: true, text: "Volume is at 0%" },
                { tag: "sound on", volume: 1, enabled: true, text: "Sound on" },
                { tag: "sound off", volume: 1, enabled: false, text: "Sound off" },
            ]
        }

        function test_statusLineIsWholeAtTheNarrowestSidebar(data) {
            viewContext.state.volume = data.volume
            viewContext.state.isEnabled = data.enabled
            const view = createTemporaryObject(viewComponent, stage, { width: stage.width, height: stage.height })
            const column = findChild(view, "sidebarColumn")
            column.SplitView.preferredWidth = column.SplitView.minimumWidth
            tryVerify(() => column.width === 210, 5000, "the sidebar is " + column.width + " wide")
            const status = findChild(view, "sidebarStatus")
            waitForRendering(view)
            compare(status.text, data.text)
            verify(!status.truncated, "\"" + status.text + "\" is cut")
            compare(status.lineCount, 1)
            // Still within the block, clear of the switch.
            const toggle = findChild(view, "sidebarSoundSwitch")
            const textRight = status.mapToItem(view, status.contentWidth, 0).x
            verify(textRight <= toggle.mapToItem(view, 0, 0).x, "the text runs under the switch")
        }
    }
}
