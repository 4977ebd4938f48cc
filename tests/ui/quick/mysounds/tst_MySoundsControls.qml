import QtQuick
import QtTest
import Tacta.Design
import Tacta.MySounds

TestCase {
    name: "MySoundsControls"
    when: windowShown
    width: 400
    height: 300

    Component {
        id: meterComponent
        LevelMeter { width: 200; height: 8 }
    }
    Component {
        id: buttonComponent
        RecordButton {}
    }

    function fillOf(meter) {
        // The second child clips the gradient to the level.
        return meter.children[1]
    }

    function test_meter_data() {
        return [
            { tag: "silent", level: 0, width: 0 },
            { tag: "half", level: 0.5, width: 100 },
            { tag: "full", level: 1, width: 200 },
            { tag: "past full", level: 3, width: 200 },
            { tag: "below zero", level: -1, width: 0 },
        ]
    }

    function test_meter(data) {
        const meter = createTemporaryObject(meterComponent, this, { level: data.level })
        tryCompare(fillOf(meter), "width", data.width)
        compare(meter.children[0].width, 200, "the track always spans the meter")
    }

    function test_recordButton_data() {
        return [
            { tag: "idle", recording: false, progress: 0, name: "Record", sign: 40, sweep: 0 },
            { tag: "stopped with time left over", recording: false, progress: 0.4, name: "Record", sign: 40, sweep: 0 },
            { tag: "recording", recording: true, progress: 0.5, name: "Stop recording", sign: 22, sweep: 180 },
            { tag: "at five seconds", recording: true, progress: 1, name: "Stop recording", sign: 22, sweep: 360 },
        ]
    }

    function test_recordButton(data) {
        const button = createTemporaryObject(buttonComponent, this, { recording: data.recording, progress: data.progress })
        compare(button.Accessible.name, data.name)
        const content = button.contentItem
        compare(content.children[1].width, data.sign)
        compare(button.ringSweep, data.sweep)
    }

    function test_recordButton_acts_on_keys() {
        const button = createTemporaryObject(buttonComponent, this)
        const clicks = createTemporaryObject(signalSpyComponent, this, { target: button, signalName: "clicked" })
        button.forceActiveFocus()
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Return)
        compare(clicks.count, 2)
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
