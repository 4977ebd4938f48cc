import QtQuick
import Tacta.Design
import Tacta.Keyboard

// The Keyboard page as it first opens: nothing selected, the guide in the panel.
KeyboardPage {
    width: 1040
    height: 760
}
