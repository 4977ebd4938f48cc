pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Tacta.Design

// "Drop to import" over the page while files are dragged over it.
Item {
    id: indicator

    readonly property real radius: 12
    readonly property real line: 3

    Rectangle {
        anchors.fill: parent
        radius: indicator.radius
        color: Theme.withAlpha(Theme.accent, 0.06)
    }
    Shape {
        anchors.fill: parent
        ShapePath {
            id: outline
            strokeColor: Theme.accent
            strokeWidth: indicator.line
            strokeStyle: ShapePath.DashLine
            // In units of the line width: dashes and gaps of 8.
            dashPattern: [8 / indicator.line, 8 / indicator.line]
            capStyle: ShapePath.FlatCap
            joinStyle: ShapePath.MiterJoin
            fillColor: "transparent"
            readonly property real inset: indicator.line / 2
            readonly property real r: indicator.radius - inset
            readonly property real right: indicator.width - inset
            readonly property real bottom: indicator.height - inset
            startX: inset + r
            startY: inset
            PathLine { x: outline.right - outline.r; y: outline.inset }
            PathArc { x: outline.right; y: outline.inset + outline.r; radiusX: outline.r; radiusY: outline.r }
            PathLine { x: outline.right; y: outline.bottom - outline.r }
            PathArc { x: outline.right - outline.r; y: outline.bottom; radiusX: outline.r; radiusY: outline.r }
            PathLine { x: outline.inset + outline.r; y: outline.bottom }
            PathArc { x: outline.inset; y: outline.bottom - outline.r; radiusX: outline.r; radiusY: outline.r }
            PathLine { x: outline.inset; y: outline.inset + outline.r }
            PathArc { x: outline.inset + outline.r; y: outline.inset; radiusX: outline.r; radiusY: outline.r }
        }
    }
    Label {
        anchors.centerIn: parent
        text: qsTr("Drop to import")
        font.family: Theme.title2.family
        font.pointSize: Theme.title2.pointSize
        font.weight: Font.DemiBold
    }
}
