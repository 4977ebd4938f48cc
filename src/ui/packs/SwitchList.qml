import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Packs

// Every pack: the switch packs by kind, then the fun packs. A click on a
// switch makes it the base switch of the active profile; a click on a fun
// pack puts it on Return, Space and Backspace or takes it off again.
ScrollView {
    id: list

    required property ViewContext app
    // Taller lists scroll.
    property real maximumHeight: 440

    implicitWidth: Math.max(280, column.implicitWidth)
    implicitHeight: Math.min(maximumHeight, column.implicitHeight)
    contentWidth: availableWidth
    ScrollBar.vertical.policy: column.implicitHeight > list.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    SwitchListModel {
        id: packs
        app: list.app
    }

    // A row that takes the focus (Tab, arrows) stays whole in view.
    readonly property FocusScroller focusScroller: FocusScroller {
        flickable: list.contentItem as Flickable
        rows: column
    }

    ColumnLayout {
        id: column
        width: list.availableWidth
        spacing: 0

        Repeater {
            model: packs
            delegate: Loader {
                id: entry

                required property int index
                required property string kind
                required property string title
                required property string packId
                required property string swatch
                required property bool checked
                required property string help
                required property string description

                Layout.fillWidth: true
                sourceComponent: kind === "header" ? header : packRow

                // Qt 6.4's Loader cannot create bound components, so this file stays unbound
                // and the components it loads reach the ids around them by context (the
                // linter calls that unqualified access).
                // qmllint disable unqualified
                Component {
                    id: header
                    PackSectionHeader { text: entry.title }
                }
                // One switch is the current one; of the fun packs at most one is
                // on, as they share their keys (radio buttons both, a click on the
                // fun pack that is on takes it off).
                Component {
                    id: packRow
                    PackMenuRow {
                        packId: entry.packId
                        title: entry.title
                        swatch: entry.swatch
                        isChecked: entry.checked
                        help: entry.help
                        description: entry.description
                        audio: list.app.audio
                        onClicked: packs.activate(entry.index)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
