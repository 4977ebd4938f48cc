import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design

// TestCase is invisible; what is clicked lives on this stage.
Item {
    id: stage
    width: 1400
    height: 800

    TestCase {
        id: testCase
        name: "Layouts"
        when: windowShown

        Component { id: sectionComponent; SectionTitle {} }
        Component {
            id: rowComponent
            SettingRow {
                width: 360
                icon: "power"
                title: "Launch at login"
                control: Switch { objectName: "control" }
            }
        }
        Component {
            id: pageComponent
            SettingsPage {
                width: 1300
                height: 600
                tab: "general"
            }
        }
        Component { id: infoComponent; TabInfo {} }

        function test_sectionTitleWithoutTrailingIsFlushWithThePadding() {
            const section = createTemporaryObject(sectionComponent, stage, { text: "Output", width: 300 })
            waitForRendering(section)
            compare(section.titleItem.mapToItem(section, 0, 0).x, 4)
            compare(section.titleItem.width, 300 - 8)
        }

        function test_longSubtitleWrapsAndControlStaysAtTheEdge() {
            const row = createTemporaryObject(rowComponent, stage, {
                subtitle: "A subtitle long enough to need several lines in a row of this width, so it has to wrap." })
            waitForRendering(row)
            verify(row.subtitleItem.lineCount > 1)
            compare(row.subtitleItem.truncated, false)
            const control = findChild(row, "control")
            const right = control.mapToItem(row, control.width, 0).x
            compare(right, row.width)
        }

        function test_wideWindowKeepsAColumnOf900Centred() {
            const page = createTemporaryObject(pageComponent, stage)
            waitForRendering(page)
            compare(page.column.width, 900)
            const left = page.column.mapToItem(page, 0, 0).x
            const right = page.availableWidth - (left + page.column.width)
            verify(Math.abs(left - right) <= 1, "left " + left + " right " + right)
        }

        function test_tabs_data() {
            return [
                { tag: "sounds", symbol: "speaker.wave.2", color: "orange", title: "Sounds" },
                { tag: "keyboard", symbol: "keyboard", color: "blue", title: "Keyboard" },
                { tag: "mySounds", symbol: "mic", color: "red", title: "My Sounds" },
                { tag: "stats", symbol: "chart.bar", color: "green", title: "Stats" },
                { tag: "general", symbol: "gearshape", color: "gray", title: "General" },
            ]
        }

        function test_tabs(data) {
            const info = createTemporaryObject(infoComponent, stage, { tab: data.tag })
            verify(info.valid)
            compare(info.symbol, data.symbol)
            compare(info.colorName, data.color)
            compare(info.title, data.title)
            verify(info.subtitle.endsWith("."))
        }

        function test_unknownTab() {
            const info = createTemporaryObject(infoComponent, stage, { tab: "Sounds" })
            verify(!info.valid)
            compare(info.title, "")
        }
    }
}
