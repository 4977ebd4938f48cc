import QtQuick
import QtTest
import Tacta.Design

TestCase {
    name: "IconBadge"
    when: windowShown

    Component {
        id: badgeComponent
        IconBadge {}
    }

    function test_geometry_data() {
        return [
            { tag: "row badge", size: 26, radius: 7.02, symbol: 13.52 },
            { tag: "header badge", size: 40, radius: 10.8, symbol: 20.8 },
        ]
    }

    function test_geometry(data) {
        const badge = createTemporaryObject(badgeComponent, this, { systemName: "mic", color: Theme.red, size: data.size })
        compare(badge.implicitWidth, data.size)
        compare(badge.implicitHeight, data.size)
        fuzzyCompare(badge.radius, data.radius, 1e-9)
        const symbol = badge.children[0]
        fuzzyCompare(symbol.width, data.symbol, 1e-9)
        verify(symbol.known)
    }
}
