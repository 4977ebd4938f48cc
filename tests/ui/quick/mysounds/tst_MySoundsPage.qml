import QtQuick
import QtTest
import Tacta.Design
import Tacta.MySounds
import TactaShots
import "../ButtonFace.js" as ButtonFace

// The My Sounds page over a real store of made-up sounds: renaming, the
// trim editor and the delete question, with the mouse and the keyboard.
Item {
    id: stage
    width: 720
    height: 720

TestCase {
    name: "MySoundsPage"
    when: windowShown

    Component {
        id: sceneComponent
        MySoundsScene { withSounds: true; recording: false }
    }
    Component {
        id: pageComponent
        MySoundsPage { width: 700; height: 700 }
    }
    Component {
        id: namesComponent
        UserSoundListModel {}
    }

    function collect(item, name, out) {
        if (item.objectName === name)
            out.push(item)
        for (let i = 0; i < item.children.length; ++i)
            collect(item.children[i], name, out)
        return out
    }
    function rows(page) { return collect(page, "soundRow", []) }

    function makePage(scene) {
        const page = createTemporaryObject(pageComponent, stage, { app: scene.context })
        verify(page)
        waitForRendering(page)
        tryVerify(() => rows(page).length === 4)
        return page
    }
    function makeScene() {
        const scene = createTemporaryObject(sceneComponent, stage)
        verify(scene && scene.ready)
        return scene
    }
    function typeName(row, text) {
        row.beginRename()
        const field = findChild(row, "nameField")
        tryVerify(() => field.activeFocus)
        keyClick(Qt.Key_A, Qt.ControlModifier)
        for (let i = 0; i < text.length; ++i)
            keyClick(text[i])
        compare(field.text, text)
        return field
    }

    function test_renameIsKeptOnEveryWayOutButEscape_data() {
        return [
            { tag: "Return", way: "return", kept: true },
            { tag: "Tab to the next control", way: "tab", kept: true },
            { tag: "click on the page's empty header", way: "click", kept: true },
            { tag: "the page goes (another page, the window closes)", way: "leave", kept: true },
            { tag: "Escape", way: "escape", kept: false },
        ]
    }

    function test_renameIsKeptOnEveryWayOutButEscape(data) {
        const scene = makeScene()
        const names = createTemporaryObject(namesComponent, stage, { state: scene.context.state })
        let page = makePage(scene)
        const row = rows(page)[1]
        const id = row.soundId
        const before = names.nameOf(id)
        typeName(row, "zap")

        if (data.way === "return") {
            keyClick(Qt.Key_Return)
        } else if (data.way === "tab") {
            keyClick(Qt.Key_Tab)
        } else if (data.way === "click") {
            // The page title takes no focus: nothing else ends the edit.
            mouseClick(page, page.width / 2, 30)
        } else if (data.way === "leave") {
            page.destroy()
            wait(0)
            page = null
        } else {
            keyClick(Qt.Key_Escape)
        }
        compare(names.nameOf(id), data.kept ? "zap" : before)
        if (page) {
            verify(!row.renaming)
            compare(row.name, data.kept ? "zap" : before)
        }
        // Keyboard ways out leave the focus on the name, not on a hidden field.
        if (data.way === "return" || data.way === "escape") {
            const label = findChild(row, "nameLabel")
            verify(label.visible && label.activeFocus)
        }
    }

    function openEditor(page, index) {
        const row = rows(page)[index]
        page.editing = row.soundId
        let editor = null
        tryVerify(() => (editor = findChild(row, "trimEditor")) !== null)
        tryVerify(() => !editor.model.loading, 20000)
        return { row: row, editor: editor }
    }

    function test_trimEditorOpensWithItsCaptionAndTheFocus_data() {
        return [
            { tag: "no stored trim", index: 1 },
            { tag: "stored trim", index: 0 },
        ]
    }

    function test_trimEditorOpensWithItsCaptionAndTheFocus(data) {
        const scene = makeScene()
        const page = makePage(scene)
        const opened = openEditor(page, data.index)
        const caption = findChild(opened.editor, "trimCaption")
        verify(caption.text.trim().length > 0, "caption '" + caption.text + "'")
        verify(/s · /.test(caption.text), caption.text)
        compare(opened.editor.Accessible.description, caption.text)
        verify(opened.editor.activeFocus, "the editor takes the focus when it opens")

        // Escape closes it at once; the focus goes back to its trim button.
        keyClick(Qt.Key_Escape)
        compare(page.editing, "")
        const trimButton = findChild(opened.row, "trimButton")
        tryVerify(() => trimButton.activeFocus)
    }

    function byName(item, name) {
        if (item.Accessible.name === name && item.visible)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = byName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    function isInside(ancestor, item) {
        for (let p = item; p; p = p.parent) {
            if (p === ancestor)
                return true
        }
        return false
    }

    // Tab from the row's Delete button through the editor: the names of the
    // stops inside it, in order.
    function tabThroughEditor(row, editor) {
        byName(row, "Delete " + row.name).forceActiveFocus(Qt.TabFocusReason)
        const names = []
        for (let i = 0; i < 12; ++i) {
            keyClick(Qt.Key_Tab)
            const item = stage.Window.activeFocusItem
            if (!isInside(editor, item))
                break
            names.push(item.Accessible.name)
        }
        return names
    }

    // Every pass of Tab meets every control of the editor, not only the
    // first: the editor does not send the focus back to where it last was.
    function test_tabWalksTheTrimEditorOnEveryPass() {
        const scene = makeScene()
        const page = makePage(scene)
        const opened = openEditor(page, 1)
        const first = tabThroughEditor(opened.row, opened.editor)
        for (const name of ["Trim start", "Trim end", "Cancel", "Apply"])
            verify(first.indexOf(name) >= 0, name + " in " + JSON.stringify(first))
        verify(first[first.length - 1] === "Apply", JSON.stringify(first))
        compare(tabThroughEditor(opened.row, opened.editor), first, "the second pass")
        // Shift+Tab from the first handle goes back to Delete.
        keyClick(Qt.Key_Backtab)
        for (let i = first.length - 1; i > 0; --i)
            keyClick(Qt.Key_Backtab)
        compare(stage.Window.activeFocusItem.Accessible.name, "Trim start")
        keyClick(Qt.Key_Backtab)
        compare(stage.Window.activeFocusItem.Accessible.name, "Delete " + opened.row.name)
    }

    // The editor opens holding the focus itself: the first Tab goes to its
    // first control, not past it.
    function test_firstTabFromTheOpenedEditorGoesToItsFirstControl_data() {
        return [
            { tag: "no stored trim", index: 1 },
            { tag: "stored trim", index: 0 },
        ]
    }

    function test_firstTabFromTheOpenedEditorGoesToItsFirstControl(data) {
        const scene = makeScene()
        const page = makePage(scene)
        const opened = openEditor(page, data.index)
        verify(opened.editor.activeFocus)
        keyClick(Qt.Key_Tab)
        const item = stage.Window.activeFocusItem
        verify(isInside(opened.editor, item), "Tab left the editor for " + (item ? item.Accessible.name || item : item))
        compare(item.Accessible.name, "Trim start")
    }

    // Apply, the editor's default button, is the filled one.
    function test_applyIsTheFilledButton() {
        const scene = makeScene()
        const page = makePage(scene)
        const opened = openEditor(page, 1)
        let apply = null
        let cancel = null
        for (const button of collect(opened.editor, "", []).filter(item => item.clicked !== undefined)) {
            if (button.text === "Apply")
                apply = button
            else if (button.text === "Cancel")
                cancel = button
        }
        verify(apply && cancel, "the editor's Apply and Cancel")
        tryVerify(() => apply.enabled)
        waitForRendering(apply)
        const fill = Theme.fillUnderWhite(Theme.accent)
        verify(ButtonFace.isFilled(apply, fill), "Apply")
        verify(!ButtonFace.isFilled(cancel, fill), "Cancel")
    }

    function test_returnAppliesTheTrimWithoutAClickFirst() {
        const scene = makeScene()
        const page = makePage(scene)
        const opened = openEditor(page, 1)
        opened.editor.model.moveEdge(1, 0.5)
        keyClick(Qt.Key_Return)
        tryCompare(page, "editing", "", 20000)
        tryVerify(() => findChild(opened.row, "trimButton").activeFocus)
    }

    function test_deleteAsksWithCancelFirstAndOneCancelOnly() {
        const scene = makeScene()
        const page = makePage(scene)
        const names = createTemporaryObject(namesComponent, stage, { state: scene.context.state })
        const row = rows(page)[2]
        const id = row.soundId
        const name = row.name
        row.deleteRequested()
        const dialog = findChild(page, "deleteDialog")
        tryVerify(() => dialog.opened)
        // Screen readers read the question as the dialog's name.
        verify(dialog.title.indexOf(name) >= 0, dialog.title)
        compare(dialog.contentItem.parent.Accessible.name, dialog.title)
        const buttons = collect(dialog.contentItem, "deleteCancel", []).concat(collect(dialog.contentItem, "deleteConfirm", []))
        compare(buttons.length, 2)
        let cancels = 0
        const visit = item => {
            if (item.hasOwnProperty("checkable") && item.text === "Cancel" && item.visible)
                ++cancels
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i])
        }
        visit(dialog.contentItem)
        if (dialog.footer)
            visit(dialog.footer)
        compare(cancels, 1, "one Cancel button")
        const cancel = findChild(dialog.contentItem, "deleteCancel")
        const confirm = findChild(dialog.contentItem, "deleteConfirm")
        tryVerify(() => cancel.activeFocus, 5000, "Cancel has the focus")
        keyClick(Qt.Key_Tab)
        verify(confirm.activeFocus, "Delete is the next stop")

        // Delete from the keyboard; the focus goes on to the row now in its place.
        keyClick(Qt.Key_Space)
        tryVerify(() => !dialog.visible)
        tryVerify(() => names.nameOf(id) === "")
        tryCompare(rows(page), "length", 3)
        const focus = page.Window.activeFocusItem
        verify(focus !== null && focus.visible)
        let inRow = false
        for (let p = focus; p; p = p.parent)
            inRow = inRow || p.objectName === "soundRow"
        verify(inRow, "focus on a row, not lost: " + focus)
    }

    // The chooser is made on the first press of Import and shown again on the next.
    function test_importShowsTheFileChooserOnEveryPress() {
        const scene = makeScene()
        const page = makePage(scene)
        const loader = findChild(page, "importLoader")
        compare(loader.item, null, "no chooser before Import is pressed")
        const button = findChild(page, "importButton")
        for (let press = 1; press <= 2; ++press) {
            mouseClick(button)
            tryVerify(() => loader.item !== null && loader.item.visible, 5000, "shown on press " + press)
            loader.item.reject()
            tryVerify(() => !loader.item.visible)
        }
    }

    function test_rowControlsAreNamedWithTheirSound() {
        const scene = makeScene()
        const page = makePage(scene)
        const row = rows(page)[0]
        const trim = findChild(row, "trimButton")
        verify(trim.Accessible.name.indexOf(row.name) >= 0, trim.Accessible.name)
        verify(!trim.Accessible.checked)
        page.editing = row.soundId
        verify(trim.Accessible.checked)
    }

    function test_trimHandlesReadAndMoveAsSliders() {
        const scene = makeScene()
        const page = makePage(scene)
        const opened = openEditor(page, 1)
        const trim = opened.editor.model
        const visit = (item, out) => {
            if (item.hasOwnProperty("edgeValue"))
                out.push(item)
            for (let i = 0; i < item.children.length; ++i)
                visit(item.children[i], out)
            return out
        }
        const handles = visit(opened.editor, [])
        compare(handles.length, 2)
        tryVerify(() => trim.duration > 0)
        // In seconds of the source, not fractions of it.
        for (const handle of handles) {
            compare(handle.Accessible.role, Accessible.Slider)
            compare(handle.minimumValue, 0)
            fuzzyCompare(handle.maximumValue, trim.duration, 1e-9)
            verify(handle.Accessible.description.indexOf("Page Up") >= 0, handle.Accessible.description)
        }
        fuzzyCompare(handles[0].value, trim.selectionStart * trim.duration, 1e-9)
        fuzzyCompare(handles[1].value, trim.selectionEnd * trim.duration, 1e-9)
        // A screen reader sets a value: the handle moves by the move rule and stays bound.
        handles[0].value = 0.25 * trim.duration
        fuzzyCompare(trim.selectionStart, 0.25, 1e-9)
        trim.moveEdge(0, 0.1)
        fuzzyCompare(handles[0].value, 0.1 * trim.duration, 1e-9)

        // The keys, by their steps in seconds, with room for them.
        trim.moveEdge(0, 0)
        trim.moveEdge(1, 1)
        handles[0].forceActiveFocus(Qt.TabFocusReason)
        const steps = [
            { key: Qt.Key_Right, seconds: 0.01 },
            { key: Qt.Key_Right, modifiers: Qt.ShiftModifier, seconds: 0.1 },
            // A tenth of the source, not less than Shift's step.
            { key: Qt.Key_PageUp, seconds: Math.max(0.1, trim.duration / 10) },
            { key: Qt.Key_PageDown, seconds: -Math.max(0.1, trim.duration / 10) },
            { key: Qt.Key_Left, seconds: -0.01 },
        ]
        for (const step of steps) {
            const before = handles[0].value
            keyClick(step.key, step.modifiers || Qt.NoModifier)
            fuzzyCompare(handles[0].value - before, step.seconds, 1e-6)
        }
    }
}
}
