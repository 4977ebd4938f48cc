import QtQuick
import QtTest
import Tacta.Design

TestCase {
    name: "SymbolIcon"

    Component {
        id: iconComponent
        SymbolIcon {}
    }

    function test_names_data() {
        return [
            { tag: "plain", name: "mic", known: true },
            { tag: "dotted", name: "play.circle.fill", known: true },
            { tag: "unknown", name: "no.such.symbol", known: false },
            { tag: "empty", name: "", known: false },
            { tag: "path outside the set", name: "../design/qmldir", known: false },
        ]
    }

    function test_names(data) {
        const icon = createTemporaryObject(iconComponent, this, { name: data.name })
        compare(icon.known, data.known)
        compare(icon.implicitWidth, 16)
    }
}
