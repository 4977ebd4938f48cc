import QtQuick
import QtTest
import Tacta.Design

TestCase {
    name: "Swatches"

    Component { id: keycapComponent; KeycapSwatch {} }
    Component { id: swatchComponent; Swatch {} }

    function test_keycapGeometry() {
        const keycap = createTemporaryObject(keycapComponent, this, { hex: "#FF8800", size: 46 })
        fuzzyCompare(keycap.keyRadius, 10.12, 1e-9)
        fuzzyCompare(keycap.topInset, 5.98, 1e-9)
        fuzzyCompare(keycap.topRaise, 1.84, 1e-9)
        compare(keycap.implicitWidth, 46)
    }

    function test_colours_data() {
        return [
            { tag: "hash", hex: "#FF8800", color: Qt.rgba(1, 0x88 / 255, 0, 1) },
            { tag: "no hash, lower case", hex: "ff8800", color: Qt.rgba(1, 0x88 / 255, 0, 1) },
            { tag: "black", hex: "#000000", color: Qt.rgba(0, 0, 0, 1) },
            { tag: "six letters, not digits", hex: "#zzzzzz", color: Qt.rgba(0.5, 0.5, 0.5, 1) },
            { tag: "three digits", hex: "#FFF", color: Qt.rgba(0.5, 0.5, 0.5, 1) },
            { tag: "empty", hex: "", color: Qt.rgba(0.5, 0.5, 0.5, 1) },
            { tag: "colour name", hex: "red", color: Qt.rgba(0.5, 0.5, 0.5, 1) },
        ]
    }

    function test_colours(data) {
        const keycap = createTemporaryObject(keycapComponent, this, { hex: data.hex })
        const swatch = createTemporaryObject(swatchComponent, this, { hex: data.hex, size: 12 })
        for (const c of [keycap.keyColor, swatch.color]) {
            fuzzyCompare(c.r, data.color.r, 0.003)
            fuzzyCompare(c.g, data.color.g, 0.003)
            fuzzyCompare(c.b, data.color.b, 0.003)
            compare(c.a, 1)
        }
        compare(swatch.radius, 3)
        compare(swatch.implicitWidth, 12)
    }
}
