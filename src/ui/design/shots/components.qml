import QtQuick
import QtQuick.Layouts
import Tacta.Design

// Every design component in its states, on one sheet.
Rectangle {
    color: Theme.window
    implicitWidth: sheet.implicitWidth + 48
    implicitHeight: sheet.implicitHeight + 48

    ColumnLayout {
        id: sheet
        anchors.centerIn: parent
        spacing: Theme.spacingLarge

        RowLayout {
            spacing: Theme.spacing
            IconBadge { systemName: "speaker.wave.2"; color: Theme.orange; size: 40 }
            IconBadge { systemName: "keyboard"; color: Theme.blue; size: 40 }
            IconBadge { systemName: "mic"; color: Theme.red; size: 40 }
            IconBadge { systemName: "chart.bar"; color: Theme.green; size: 40 }
            IconBadge { systemName: "gearshape"; color: Theme.gray; size: 40 }
            IconBadge { systemName: "no.such.symbol"; color: Theme.purple; size: 26 }
        }
    }
}
