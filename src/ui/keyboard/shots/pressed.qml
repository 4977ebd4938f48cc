import QtQuick
import Tacta.Design
import Tacta.Keyboard

// Keys held down on the drawn keyboard (A, S and Shift), A also selected.
KeyboardView {
    width: 800
    selected: [0]
    pressed: [0, 1, 56]
    accentHex: "#3A76E0"
}
