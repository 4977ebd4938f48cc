import QtQuick
import QtTest
import Tacta.Design
import Tacta.Updates

Item {
    id: stage
    width: 600
    height: 640

    TestCase {
        name: "AboutAndWhatsNew"
        when: windowShown

        Component {
            id: aboutComponent
            AboutView { app: viewContext }
        }
        Component {
            id: whatsNewComponent
            WhatsNewView { app: viewContext }
        }

        function test_tabsSwitchTheContent_data() {
            return [
                { tag: "credits", tab: 0, shows: "creditsList" },
                { tag: "rattlekit", tab: 1, shows: "licenceText" },
                { tag: "clatterbox", tab: 2, shows: "licenceText" },
                { tag: "icons", tab: 3, shows: "licenceText" },
            ]
        }

        // The text items drawn under `item`, in order.
        function textItems(item) {
            let found = []
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i]
                if (!child.visible)
                    continue
                if (typeof child.getText === "function" && child.length > 0)
                    found.push(child)
                found = found.concat(textItems(child))
            }
            return found
        }

        // The texts drawn under `item`, as the user reads them (no markup).
        function drawnTexts(item) {
            return textItems(item).map(t => t.getText(0, t.length))
        }

        function test_tabsSwitchTheContent(data) {
            const view = createTemporaryObject(aboutComponent, stage)
            waitForRendering(view)
            mouseClick(findChild(view, "aboutTab" + data.tab))
            compare(view.tab, data.tab)
            tryVerify(() => findChild(view, data.shows) !== null)
            if (data.shows === "licenceText") {
                const page = findChild(view, "licenceText")
                compare(page.credits, view.model.page(data.tab))
                tryVerify(() => drawnTexts(page).length > 0)
                // What a screen reader reads out is what is drawn.
                compare(textItems(page).map(t => t.Accessible.name), drawnTexts(page))
            }
        }

        // A licence tab draws its note as text: no Markdown heading, list dash
        // or emphasis marks, and lines the file wraps flow as one paragraph.
        function test_licencesAreDrawnAsText_data() {
            return [
                { tag: "rattlekit", tab: 1 },
                { tag: "clatterbox", tab: 2 },
            ]
        }

        function test_licencesAreDrawnAsText(data) {
            const view = createTemporaryObject(aboutComponent, stage)
            waitForRendering(view)
            mouseClick(findChild(view, "aboutTab" + data.tab))
            compare(view.tab, data.tab)
            tryVerify(() => findChild(view, "licenceText") !== null)
            const texts = drawnTexts(findChild(view, "licenceText"))
            verify(texts.length > 0, "nothing drawn")
            for (const text of texts) {
                verify(!/^\s*(#|- |\* )/.test(text), "drawn with its Markdown: " + text)
                verify(!/\*\*|__/.test(text), "emphasis marks drawn: " + text)
            }
            verify(texts.some(t => t.includes("Tacta ships no sounds") && t.includes("when Tacta is built;")),
                   "the note's wrapped lines read as one paragraph: " + JSON.stringify(texts))
        }

        // The icons' licence is reached from a tab, its icons listed as a list.
        function test_theIconsLicenceHasATab() {
            const view = createTemporaryObject(aboutComponent, stage)
            waitForRendering(view)
            const labels = view.model.tabLabels
            const at = labels.indexOf("Icons licence")
            verify(at > 0, "no tab for the icons' licence: " + JSON.stringify(labels))
            mouseClick(findChild(view, "aboutTab" + at))
            tryVerify(() => findChild(view, "licenceText") !== null)
            const texts = drawnTexts(findChild(view, "licenceText"))
            verify(texts.some(t => t.includes("GNU Lesser General Public License")), JSON.stringify(texts.slice(0, 3)))
            verify(texts.includes("• trash.svg"), "the icons taken are a list")
        }

        function test_tabsAnswerTheKeyboard() {
            const view = createTemporaryObject(aboutComponent, stage)
            waitForRendering(view)
            const second = findChild(view, "aboutTab1")
            second.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(view.tab, 1)
            findChild(view, "aboutTab2").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(view.tab, 2)
            verify(findChild(view, "licenceText") !== null)
        }

        function test_everyControlIsNamed() {
            const view = createTemporaryObject(aboutComponent, stage)
            waitForRendering(view)
            for (let i = 0; i < view.model.tabLabels.length; ++i) {
                const tab = findChild(view, "aboutTab" + i)
                verify(tab.Accessible.name.length > 0)
                compare(tab.Accessible.name, view.model.tabLabels[i])
            }
            compare(view.model.tabLabels[1], "rattlekit.org licence")
        }

        function test_creditsRowsFromTheInstalledFile() {
            const view = createTemporaryObject(aboutComponent, stage)
            waitForRendering(view)
            tryVerify(() => findChild(view, "creditsRow") !== null)
        }

        function test_creditsCanBeSelectedAndTheHeaderShowsTheAppIcon() {
            const view = createTemporaryObject(aboutComponent, stage)
            waitForRendering(view)
            const icon = findChild(view, "appIcon")
            tryCompare(icon, "status", Image.Ready)
            tryVerify(() => findChild(view, "creditsRow") !== null)
            const name = findChild(view, "creditsRow").children[0]
            verify(name.text.length > 0)
            mouseDoubleClickSequence(name, 4, name.height / 2)
            verify(name.selectedText.length > 0, "a double click selects a word of the credits")
        }

        function test_whatsNewHeaderAndItems() {
            const view = createTemporaryObject(whatsNewComponent, stage)
            waitForRendering(view)
            compare(findChild(view, "whatsNewTitle").text, "What's New in Tacta")
            verify(findChild(view, "whatsNewVersion").text.startsWith("Version "))
            verify(findChild(view, "changeItem") !== null)
        }

        function changeItems(item, out) {
            if (item.objectName === "changeItem")
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                changeItems(item.children[i], out)
            return out
        }

        // The items show their inline Markdown; screen readers get the words.
        function test_whatsNewItemsReadWithoutMarkup() {
            const view = createTemporaryObject(whatsNewComponent, stage)
            waitForRendering(view)
            const items = changeItems(view, [])
            verify(items.length > 0)
            let styled = 0
            for (const item of items) {
                const name = item.Accessible.name
                verify(name.length > 0, item.text)
                verify(!/<\/?[a-z]+[^>]*>/.test(name), name)
                if (item.text.indexOf("<b>") >= 0 || item.text.indexOf("<code>") >= 0)
                    ++styled
            }
            verify(styled > 0, "the installed change log has styled items")
        }
    }
}
