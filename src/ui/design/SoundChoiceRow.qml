pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tacta.Design

// One selectable sound: preview button, optional colour square, name and
// second line, and a checkmark while the selected keys carry it. A click
// anywhere but the preview button chooses it. One choice of several: a radio
// button to screen readers (Qt 6.4 gives any other checkable button the role
// of a check box, whatever role is declared).
T.RadioButton {
    id: row

    property string title
    // Empty: one line only.
    property string subtitle
    // A hex colour text; empty: no square and no gap for one.
    property string swatch
    property bool isChosen
    // In a list that is one Tab stop: only its current row takes Tab, and the
    // preview button is reached with the Right arrow (Left comes back).
    property bool tabStop: true
    property bool previewByArrow: false

    signal preview()
    signal choose()

    readonly property alias previewButton: previewButton

    implicitWidth: layout.implicitWidth + 2 * horizontalPadding
    implicitHeight: layout.implicitHeight + 2 * verticalPadding
    horizontalPadding: 6
    verticalPadding: 4
    focusPolicy: tabStop ? Qt.StrongFocus : Qt.ClickFocus
    hoverEnabled: true
    opacity: enabled ? 1 : 0.5

    // The button's own checked state is what screen readers hear; a click
    // leaves the state to the model.
    checked: isChosen
    autoExclusive: false
    indicator: null
    onToggled: checked = Qt.binding(() => row.isChosen)

    Accessible.role: Accessible.RadioButton
    Accessible.name: subtitle.length > 0 ? title + ", " + subtitle : title
    Accessible.checkable: true
    Accessible.checked: isChosen

    onClicked: row.choose()
    Keys.onReturnPressed: row.choose()
    Keys.onEnterPressed: row.choose()
    Keys.onRightPressed: event => {
        event.accepted = row.previewByArrow
        if (row.previewByArrow)
            previewButton.forceActiveFocus(Qt.TabFocusReason)
    }

    background: Rectangle {
        radius: Theme.controlRadius
        color: row.pressed ? Theme.pressedFill : row.hovered ? Theme.hoverFill : "transparent"
    }

    // Declared outside contentItem, which the control defers: an id inside
    // it would make the assignment immediate.
    contentItem: layout
    readonly property RowLayout contentLayout: RowLayout {
        id: layout
        spacing: 8

        SymbolButton {
            id: previewButton
            symbol: "play.circle"
            symbolSize: 18
            help: qsTr("Preview %1").arg(row.title)
            symbolColor: Theme.secondaryText
            focusPolicy: row.previewByArrow ? Qt.NoFocus : Qt.StrongFocus
            onClicked: row.preview()
            Keys.onLeftPressed: event => {
                event.accepted = row.previewByArrow
                if (row.previewByArrow)
                    row.forceActiveFocus(Qt.TabFocusReason)
            }
        }
        Swatch {
            visible: row.swatch.length > 0
            hex: row.swatch
            size: 12
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 0

            Label {
                Layout.fillWidth: true
                text: row.title
                textFormat: Text.PlainText
                Accessible.ignored: true  // read in the row's name
                font: Theme.body
                color: Theme.text
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Label {
                Layout.fillWidth: true
                visible: row.subtitle.length > 0
                text: row.subtitle
                textFormat: Text.PlainText
                Accessible.ignored: true  // read in the row's name
                font: Theme.caption
                color: Theme.secondaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        SymbolIcon {
            id: checkmark
            objectName: "checkmark"
            visible: row.isChosen
            name: "checkmark"
            color: Theme.accent
        }
    }
}
