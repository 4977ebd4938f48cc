pragma ComponentBehavior: Bound

import QtQuick
import Tacta.Design

// A keycap drawn in a pack's colour: the key, its lighter top, an outline and
// a soft shadow. `hex` is the pack's colour text; an invalid one draws gray.
Item {
    id: keycap

    property string hex
    property real size: 46

    readonly property color keyColor: Theme.colorFromHex(hex)
    readonly property real keyRadius: size * 0.22
    readonly property real topInset: size * 0.13
    readonly property real topRaise: size * 0.04

    implicitWidth: size
    implicitHeight: size

    // Drop shadow: black at 0.25, 1.5 down, softened by a second ring.
    Rectangle {
        x: -0.75
        y: 1.5 - 0.75
        width: keycap.size + 1.5
        height: keycap.size + 1.5
        radius: keycap.keyRadius + 0.75
        color: Theme.withAlpha("black", 0.1)
    }
    Rectangle {
        y: 1.5
        width: keycap.size
        height: keycap.size
        radius: keycap.keyRadius
        color: Theme.withAlpha("black", 0.18)
    }

    // The key.
    Rectangle {
        id: key
        anchors.fill: parent
        radius: keycap.keyRadius
        color: keycap.keyColor
        clip: true

        // Inner shadow along the top edge (black at 0.35, 1 up).
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.withAlpha("black", 0.35) }
                GradientStop { position: Math.min(1, 2.0 / keycap.size); color: "transparent" }
            }
        }
    }

    // The key top, inset and raised.
    Rectangle {
        x: keycap.topInset
        y: keycap.topInset - keycap.topRaise
        width: keycap.size - 2 * keycap.topInset
        height: keycap.size - 2 * keycap.topInset
        radius: keycap.size * 0.17
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.withAlpha("white", 0.28) }
            GradientStop { position: 1; color: Theme.withAlpha("white", 0.04) }
        }
    }

    // The outline, inside the key's edge.
    Rectangle {
        anchors.fill: parent
        radius: keycap.keyRadius
        color: "transparent"
        border.width: 0.5
        border.color: Theme.withAlpha(Theme.text, 0.18)
    }
}
