import QtQuick
import QtQuick.Controls
import QtTest
import Tacta.Design
import Tacta.Onboarding
import Tacta.Settings

// Every symbol the windows show is one of the set: an unknown name draws a
// dashed placeholder square where the symbol should be.
Item {
    id: stage
    width: 1100
    height: 800

    TestCase {
        name: "EverySymbolIsDrawn"
        when: windowShown

        Component {
            id: settingsComponent
            SettingsView { app: viewContext; width: 1060; height: 780 }
        }
        Component {
            id: onboardingComponent
            OnboardingView { app: viewContext; animated: false; alwaysOfferInstall: true; width: 680; height: 560 }
        }

        // The visible symbols whose names are not in the set.
        function unknownSymbols(item, found) {
            if (!item.visible)
                return found
            if (item.known !== undefined && item.name !== undefined && item.name !== "" && !item.known)
                found.push(item.name)
            for (let i = 0; i < item.children.length; ++i)
                unknownSymbols(item.children[i], found)
            return found
        }

        function test_settingsPages_data() {
            return ["sounds", "keyboard", "mySounds", "stats", "general"].map(tab => ({ tag: tab, tab: tab }))
        }

        function test_settingsPages(data) {
            viewContext.state.settingsTab = data.tab
            const view = createTemporaryObject(settingsComponent, stage)
            const loader = findChild(view, "pageLoader")
            tryVerify(() => loader.item !== null && loader.item.width > 0)
            waitForRendering(view)
            compare(unknownSymbols(view, []).join(", "), "")
        }

        function test_firstRunSteps_data() {
            return ["install", "welcome", "permission", "tryIt", "makeItYours", "finish"].map(step => ({ tag: step, step: step }))
        }

        function test_firstRunSteps(data) {
            viewContext.state.onboardingStep = data.step
            const view = createTemporaryObject(onboardingComponent, stage)
            tryVerify(() => findChild(view, "pageArea").contentItem.children[0].item !== null)
            waitForRendering(view)
            compare(unknownSymbols(view, []).join(", "), "")
        }
    }
}
