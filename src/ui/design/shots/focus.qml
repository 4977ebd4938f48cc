import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// The focus ring on the hardest case, an accent-filled default button, beside
// the same controls without the focus.
Pane {
    padding: 24
    background: Rectangle { color: Theme.window }
    contentWidth: column.implicitWidth
    contentHeight: column.implicitHeight

    ColumnLayout {
        id: column
        spacing: Theme.spacingLarge

        RowLayout {
            spacing: Theme.spacing
            Button { id: back; text: "Back" }
            Button {
                id: focused
                text: "Continue"
                highlighted: true
            }
            Button { text: "Start typing"; highlighted: true }
        }
        RowLayout {
            spacing: Theme.spacing
            Switch { checked: true }
            ValueSlider { value: 0.6 }
            ComboBox { model: ["System default", "Headphones"] }
        }
    }

    FocusRing {}

    // As after Tab: the focus arrives once the window is active.
    Connections {
        target: focused.Window.window
        function onActiveChanged() {
            back.forceActiveFocus(Qt.TabFocusReason)
            focused.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    Component.onCompleted: focused.forceActiveFocus(Qt.TabFocusReason)
}
