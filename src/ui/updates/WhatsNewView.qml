pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Updates

// The change log of the versions this copy contains: a header with the
// running version, a divider, and one block per version.
Pane {
    id: view

    required property ViewContext app
    // The change log shown; the installed one unless a test or shot sets it.
    property WhatsNewModel model: WhatsNewModel {}

    // Where the keyboard starts: the changes, which the arrow keys scroll.
    function placeFocus() {
        scroller.forceActiveFocus(Qt.TabFocusReason)
    }

    implicitWidth: 460
    implicitHeight: 440
    padding: 0

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 20
            spacing: Theme.spacing

            FontMetrics { id: titleMetrics; font: Theme.title }
            SymbolIcon {
                implicitWidth: Math.round(titleMetrics.height)
                implicitHeight: implicitWidth
                name: "sparkles"
                color: Theme.accent
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Theme.spacingTiny
                Label {
                    objectName: "whatsNewTitle"
                    Layout.fillWidth: true
                    text: qsTr("What's New in Tacta")
                    textFormat: Text.PlainText
                    font: Theme.title2
                    color: Theme.text
                    wrapMode: Text.Wrap
                    Accessible.role: Accessible.Heading
                }
                Label {
                    objectName: "whatsNewVersion"
                    Layout.fillWidth: true
                    text: view.model.versionText
                    textFormat: Text.PlainText
                    font: Theme.body
                    color: Theme.secondaryText
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }

        ScrollView {
            id: scroller
            objectName: "whatsNewScroller"
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            ScrollBar.vertical.policy: ScrollBar.AsNeeded
            focusPolicy: Qt.StrongFocus
            activeFocusOnTab: true
            Accessible.name: qsTr("Changes")
            Keys.onUpPressed: ScrollBar.vertical.decrease()
            Keys.onDownPressed: ScrollBar.vertical.increase()

            ColumnLayout {
                width: scroller.availableWidth
                spacing: 18

                Item { implicitHeight: 2 }
                Repeater {
                    model: view.model
                    delegate: ColumnLayout {
                        id: block
                        required property string version
                        required property var items
                        required property var plainItems

                        Layout.fillWidth: true
                        Layout.leftMargin: 20
                        Layout.rightMargin: 20
                        spacing: 6

                        Label {
                            Layout.fillWidth: true
                            text: block.version
                            textFormat: Text.PlainText
                            font: Theme.headline
                            color: Theme.text
                            wrapMode: Text.Wrap
                            Accessible.role: Accessible.Heading
                        }
                        Repeater {
                            model: block.items
                            delegate: RowLayout {
                                id: item
                                required property int index
                                required property string modelData
                                Layout.fillWidth: true
                                spacing: 8
                                Label {
                                    Layout.alignment: Qt.AlignTop
                                    text: "•"
                                    textFormat: Text.PlainText
                                    Accessible.ignored: true  // a mark, not a text
                                    font: Theme.body
                                    color: Theme.secondaryText
                                }
                                Label {
                                    objectName: "changeItem"
                                    Layout.fillWidth: true
                                    Layout.alignment: Qt.AlignTop
                                    // Our own bundled file, made safe by the model.
                                    text: item.modelData
                                    textFormat: Text.RichText
                                    // Read without its markup.
                                    Accessible.name: block.plainItems[item.index]
                                    font: Theme.body
                                    color: Theme.text
                                    wrapMode: Text.Wrap
                                    onLinkActivated: (link) => view.model.openLink(link)
                                    HoverHandler {
                                        cursorShape: parent.hoveredLink.length > 0 ? Qt.PointingHandCursor : Qt.ArrowCursor
                                    }
                                }
                            }
                        }
                    }
                }
                Item { implicitHeight: 2 }
            }
        }
    }
}
