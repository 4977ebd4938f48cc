import QtQuick
import QtTest
import Tacta.Design
import Tacta.Updates
import TactaShots
import "../ButtonFace.js" as ButtonFace

Item {
    id: stage
    width: 700
    height: 700

    TestCase {
        name: "UpdateViews"
        when: windowShown

        Component {
            id: previewComponent
            UpdaterPreview {}
        }
        Component {
            id: sectionComponent
            UpdatesSection { width: 600 }
        }
        Component {
            id: viewComponent
            UpdateView {}
        }
        Component {
            id: noticeComponent
            NoticeView { width: 420; title: "You're up to date!"; message: "Tacta 1.1 is the newest version." }
        }

        function makeSection(place) {
            const preview = createTemporaryObject(previewComponent, stage, { place: place })
            const section = createTemporaryObject(sectionComponent, stage, { updater: preview.updater })
            waitForRendering(section)
            return { preview: preview, section: section }
        }

        function test_switchAndButtonPerState_data() {
            return [
                { tag: "running", place: "running", switchOn: true, buttonOn: true },
                { tag: "Downloads", place: "notInApplications", switchOn: false, buttonOn: true },
                { tag: "package", place: "packageManaged", switchOn: false, buttonOn: true },
                { tag: "test build", place: "testBuild", switchOn: false, buttonOn: true },
                { tag: "failed", place: "failed", switchOn: false, buttonOn: true },
            ]
        }

        function test_switchAndButtonPerState(data) {
            const made = makeSection(data.place)
            compare(findChild(made.section, "autoInstallSwitch").enabled, data.switchOn)
            compare(findChild(made.section, "updateButton").enabled, data.buttonOn)
            compare(findChild(made.section, "updateButton").text, "Check for Updates…")
        }

        // The switch shows what is in effect: where updates do not run,
        // nothing installs by itself, whatever the user chose before.
        function test_switchShowsWhatIsInEffect_data() {
            return [
                { tag: "running", place: "running", chosen: true, shown: true },
                { tag: "running, turned off", place: "running", chosen: false, shown: false },
                { tag: "Downloads", place: "notInApplications", chosen: true, shown: false },
                { tag: "package", place: "packageManaged", chosen: true, shown: false },
                { tag: "test build", place: "testBuild", chosen: true, shown: false },
                { tag: "failed", place: "failed", chosen: true, shown: false },
            ]
        }

        function test_switchShowsWhatIsInEffect(data) {
            const made = makeSection(data.place)
            made.preview.updater.installsAutomatically = data.chosen
            compare(made.preview.updater.installsAutomatically, data.chosen, "the choice is kept")
            compare(findChild(made.section, "autoInstallSwitch").checked, data.shown)
        }

        function test_checkingDisablesTheButton() {
            const made = makeSection("running")
            const button = findChild(made.section, "updateButton")
            made.preview.setCanCheck(false)
            compare(button.enabled, false)
            made.preview.setCanCheck(true)
            compare(button.enabled, true)
            mouseClick(button)
            compare(made.preview.checks, 1)
        }

        function test_keyboardReachesBothControls() {
            const made = makeSection("running")
            const toggle = findChild(made.section, "autoInstallSwitch")
            const button = findChild(made.section, "updateButton")
            verify(toggle.Accessible.name.length > 0)
            compare(button.Accessible.name, "Check for Updates…")
            toggle.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(made.preview.updater.installsAutomatically, false)
            keyClick(Qt.Key_Tab)
            verify(button.activeFocus)
            keyClick(Qt.Key_Return)
            compare(made.preview.checks, 1)
        }

        function test_switchFollowsTheUpdater() {
            const made = makeSection("running")
            const toggle = findChild(made.section, "autoInstallSwitch")
            compare(toggle.checked, true)
            made.preview.updater.installsAutomatically = false
            compare(toggle.checked, false)
        }

        function test_waitingUpdateTurnsTheButtonIntoRestart() {
            const made = makeSection("running")
            made.preview.makeWaiting("1.1", "110")
            const button = findChild(made.section, "updateButton")
            compare(button.text, "Restart to Update")
            compare(findChild(made.section, "autoInstallRow").subtitle,
                    "Version 1.1 is ready and goes in the next time your computer is locked.")
            mouseClick(button)
            compare(made.preview.installs, 1)
            compare(made.preview.checks, 0)
        }

        function test_updateWindowButtonsPerState_data() {
            return [
                { tag: "found", state: "found", shown: ["skipButton", "remindButton", "installButton"],
                  hidden: ["cancelButton", "relaunchButton", "okButton", "downloadProgress"] },
                { tag: "downloading", state: "downloading", shown: ["cancelButton", "downloadProgress"],
                  hidden: ["installButton", "relaunchButton", "okButton", "releaseNotes"] },
                { tag: "ready", state: "ready", shown: ["relaunchButton"],
                  hidden: ["installButton", "cancelButton", "okButton", "downloadProgress"] },
                { tag: "failed", state: "failed", shown: ["okButton"],
                  hidden: ["installButton", "cancelButton", "relaunchButton", "releaseNotes"] },
            ]
        }

        function test_updateWindowButtonsPerState(data) {
            const preview = createTemporaryObject(previewComponent, stage, { place: "running" })
            preview.showFound("1.1", "110", "- Faster")
            if (data.state === "downloading")
                preview.showDownloading(3400000, 8200000)
            else if (data.state === "ready")
                preview.showReady()
            else if (data.state === "failed")
                preview.showFailed("The download was cut off.")
            const view = createTemporaryObject(viewComponent, stage, { session: preview.session })
            waitForRendering(view)
            for (const name of data.shown) {
                const item = findChild(view, name)
                verify(item.visible, name)
                if (item.text !== undefined && item.Accessible)
                    verify(item.Accessible.name.length > 0, name)
            }
            for (const name of data.hidden)
                verify(!findChild(view, name).visible, name)
            if (data.state === "failed")
                compare(findChild(view, "updateMessage").text, "The download was cut off.")
            if (data.state === "downloading")
                compare(findChild(view, "downloadBytes").text, "3.4 MB of 8.2 MB")
        }

        function test_updateWindowActsOnKeys() {
            const preview = createTemporaryObject(previewComponent, stage, { place: "running" })
            preview.showFound("1.1", "110", "- Faster")
            const view = createTemporaryObject(viewComponent, stage, { session: preview.session })
            waitForRendering(view)
            findChild(view, "remindButton").forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(preview.session.windowWanted, false)
        }
    
        // The default button of each state is the filled one; the others stay standard.
        function test_defaultButtonIsFilled_data() {
            return [
                { tag: "found", state: "found", filled: "installButton", standard: ["skipButton", "remindButton"] },
                { tag: "downloading", state: "downloading", filled: "", standard: ["cancelButton"] },
                { tag: "ready", state: "ready", filled: "relaunchButton", standard: [] },
                { tag: "failed", state: "failed", filled: "okButton", standard: [] },
            ]
        }

        function test_defaultButtonIsFilled(data) {
            const preview = createTemporaryObject(previewComponent, stage, { place: "running" })
            preview.showFound("1.1", "110", "- Faster")
            if (data.state === "downloading")
                preview.showDownloading(3400000, 8200000)
            else if (data.state === "ready")
                preview.showReady()
            else if (data.state === "failed")
                preview.showFailed("The download was cut off.")
            const view = createTemporaryObject(viewComponent, stage, { session: preview.session })
            waitForRendering(view)
            const fill = Theme.fillUnderWhite(Theme.accent)
            if (data.filled)
                verify(ButtonFace.isFilled(findChild(view, data.filled), fill), data.filled)
            for (const name of data.standard)
                verify(!ButtonFace.isFilled(findChild(view, name), fill), name)
        }

        function test_noticeOkIsFilled() {
            const notice = createTemporaryObject(noticeComponent, stage)
            waitForRendering(notice)
            verify(ButtonFace.isFilled(findChild(notice, "noticeOk"), Theme.fillUnderWhite(Theme.accent)))
        }
    }
}
