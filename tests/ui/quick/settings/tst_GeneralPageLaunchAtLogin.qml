import QtQuick
import QtTest
import Tacta.Settings

// The General page asks for the login item to be read again each time it is
// shown, so that the switch shows an entry removed outside Tacta.
Item {
    id: stage
    width: 800
    height: 600

TestCase {
    name: "GeneralPageLaunchAtLogin"
    when: windowShown

    Component {
        id: pageComponent
        GeneralPage {
            width: 780
            app: viewContext
        }
    }

    SignalSpy {
        id: rereads
        target: viewContext.state
        signalName: "launchAtLoginRereadRequested"
    }

    function test_everyShowingReadsTheLoginItemAgain() {
        rereads.clear()
        for (let shown = 1; shown <= 2; ++shown) {
            const page = createTemporaryObject(pageComponent, stage)
            verify(page)
            waitForRendering(page)
            verify(rereads.count >= shown, "shown " + shown + " times, read " + rereads.count + " times")
            page.destroy()
        }
    }
}
}
