import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import QtQuick.Layouts
import Tacta.Design
import Tacta.Settings
import Tacta.Keyboard
import Tacta.MySounds
import Tacta.Stats

// The settings window's content: the sidebar of pages with the sound block at
// its foot, and the page the application state names. A page is made afresh
// each time it is selected, so its own view state starts over.
Pane {
    id: frame

    required property ViewContext app

    padding: 0
    // The pane and the split view are focus scopes: without the focus they
    // would keep it from the sidebar when the window opens.
    focus: true
    implicitWidth: 1060
    implicitHeight: 640

    // Set once the window's first page is in place; page changes come after.
    property bool opened: false
    Component.onCompleted: {
        // The window opens with the focus on the list of pages, or on the
        // page's own first place where it names one (the drawn keyboard).
        const wanted = frame.initialFocusOfPage()
        if (wanted)
            wanted.forceActiveFocus(Qt.OtherFocusReason)
        else
            sidebar.forceActiveFocus(Qt.OtherFocusReason)
        opened = true
    }

    SettingsFrameModel {
        id: frameModel
        app: frame.app
    }

    // Set while the arrow keys move through the sidebar's pages.
    property bool movingInSidebar: false
    function moveInSidebar(down) {
        sidebar.focusedByPointer = false
        movingInSidebar = true
        if (down)
            sidebar.incrementCurrentIndex()
        else
            sidebar.decrementCurrentIndex()
        movingInSidebar = false
    }

    function initialFocusOfPage() {
        const keyboard = page.item as KeyboardPage
        return keyboard ? keyboard.initialFocus : null
    }

    // A click on a page's row opens the page and leaves the keys where they
    // were pointed: with the sidebar, or with the Keyboard page's drawn
    // keyboard, where keys pick keys. A click shows no ring, and a stray Space
    // presses nothing on the new page.
    property bool openingByPointer: false
    function openByPointer(index) {
        openingByPointer = true
        frameModel.currentIndex = index
        openingByPointer = false
        const keyboard = initialFocusOfPage() as KeyboardView
        if (keyboard) {
            keepPageAtTopWhileFocused(keyboard)
            keyboard.focusByPointer()
        } else {
            sidebar.focusedByPointer = true
            sidebar.forceActiveFocus(Qt.OtherFocusReason)
        }
    }

    // The focus goes with the page it was on: give it to the new page's own
    // first place or its first control, unless the user is moving through the
    // pages with the sidebar's arrows or clicked the page's row. Placed as Tab
    // places it, so it shows. A page opens at its top: focus that would lie
    // below its first view goes to the first control within it instead, or
    // stays with the sidebar.
    function placeFocusAfterPageChange() {
        if (!page.item || movingInSidebar || openingByPointer)
            return
        const stats = page.item as StatsPage
        const wanted = stats ? stats.initialFocus : initialFocusOfPage()
        // A page's own first place may lie far down it (Stats' Export).
        const first = wanted ? firstShownAtTop(wanted) : (page.item as Item).nextItemInFocusChain(true)
        if (first && frame.contains(first)) {
            keepPageAtTopWhileFocused(first)
            first.forceActiveFocus(Qt.TabFocusReason)
        } else {
            sidebar.forceActiveFocus(Qt.OtherFocusReason)
        }
    }
    // Focus about to be placed on `item` as the page opens leaves the page
    // scrolled to its top.
    function keepPageAtTopWhileFocused(item) {
        const settingsPage = page.item as SettingsPage
        const keyboardPage = page.item as KeyboardPage
        if (settingsPage)
            settingsPage.focusScroller.placedAtTop = item
        else if (keyboardPage)
            keyboardPage.focusScroller.placedAtTop = item
    }
    // `item`, or the first control after it in the page's focus chain, that
    // lies whole within the page's first view; null for none.
    function firstShownAtTop(item) {
        const settingsPage = page.item as SettingsPage
        if (!settingsPage)
            return item
        // The page was just made: its layouts place their items now, not at
        // the next frame.
        polishAll(settingsPage.column)
        const flick = settingsPage.contentItem as Flickable
        const shown = candidate => {
            const r = candidate.mapToItem(flick.contentItem, 0, 0, candidate.width, candidate.height)
            return r.y + r.height <= flick.height
        }
        if (item && shown(item))
            return item
        for (let next = (page.item as Item).nextItemInFocusChain(true); next && frame.contains(next);) {
            if (shown(next))
                return next
            const after = next.nextItemInFocusChain(true)
            if (!after || after === next)
                break
            next = after
        }
        return null
    }
    function polishAll(item) {
        item.ensurePolished()
        for (let i = 0; i < item.children.length; ++i)
            polishAll(item.children[i])
    }
    function contains(item) {
        for (let p = item; p; p = p.parent) {
            if (p === page.item)
                return true
        }
        return false
    }

    SplitView {
        id: split
        objectName: "split"
        anchors.fill: parent
        orientation: Qt.Horizontal
        focus: true

        // A line with a few pixels on each side to grab.
        handle: Item {
            implicitWidth: 5
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 1
                height: parent.height
                color: SplitHandle.pressed || SplitHandle.hovered ? Theme.accent : Theme.separator
            }
        }

        Rectangle {
            objectName: "sidebarColumn"
            SplitView.preferredWidth: 220
            SplitView.minimumWidth: 210
            SplitView.maximumWidth: 260
            color: Theme.cardFill

            ColumnLayout {
                anchors.fill: parent
                anchors.margins: Theme.spacingSmall
                spacing: Theme.spacingSmall

                ListView {
                    id: sidebar
                    objectName: "sidebar"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    focus: true
                    activeFocusOnTab: true
                    keyNavigationEnabled: true
                    // Given by a click, the focus shows no ring until a key moves it.
                    property bool focusedByPointer: false
                    onActiveFocusChanged: if (!activeFocus) focusedByPointer = false
                    Keys.onUpPressed: frame.moveInSidebar(false)
                    Keys.onDownPressed: frame.moveInSidebar(true)
                    model: frameModel.tabs
                    currentIndex: frameModel.currentIndex
                    onCurrentIndexChanged: frameModel.currentIndex = currentIndex
                    Accessible.role: Accessible.List
                    Accessible.name: qsTr("Settings pages")

                    // A tab button, so screen readers hear page tabs: a
                    // delegate's own role (list item) would win over one set here.
                    delegate: T.TabButton {
                        id: tabRow

                        required property int index
                        required property string title
                        required property string symbol
                        required property string colorName
                        readonly property bool highlighted: ListView.isCurrentItem

                        width: ListView.view.width
                        implicitWidth: implicitContentWidth + leftPadding + rightPadding
                        implicitHeight: implicitContentHeight + topPadding + bottomPadding
                        padding: 6
                        spacing: 6
                        checked: highlighted
                        onToggled: checked = Qt.binding(() => tabRow.highlighted)
                        focusPolicy: Qt.NoFocus
                        onClicked: frame.openByPointer(index) // qmllint disable unqualified
                        Accessible.role: Accessible.PageTab
                        Accessible.name: title
                        Accessible.selected: highlighted

                        background: Rectangle {
                            radius: Theme.controlRadius
                            color: tabRow.highlighted ? Theme.accent
                                                      : Theme.withAlpha(Theme.text, tabRow.hovered ? 0.07 : 0)
                        }

                        contentItem: RowLayout {
                            spacing: Theme.spacingSmall
                            IconBadge {
                                systemName: tabRow.symbol
                                color: Theme.namedColor(tabRow.colorName)
                                size: 20
                            }
                            Label {
                                Layout.fillWidth: true
                                text: tabRow.title
                                textFormat: Text.PlainText
                                Accessible.ignored: true  // read in the row's name
                                font: Theme.body
                                color: tabRow.highlighted ? Theme.onAccent : Theme.text
                                elide: Text.ElideRight
                            }
                        }
                    }
                }

                // The sound block: the active switch and whether keys are heard.
                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: status.implicitHeight + 20
                    radius: 10
                    color: Theme.withAlpha(Theme.text, Theme.dark ? 0.10 : 0.06)

                    RowLayout {
                        id: status
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 10

                        KeycapSwatch {
                            hex: frameModel.switchSwatch
                            size: 28
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 1
                            Label {
                                Layout.fillWidth: true
                                text: frameModel.switchName
                                textFormat: Text.PlainText
                                font.family: Theme.callout.family
                                font.pointSize: Theme.callout.pointSize
                                font.weight: Font.Medium
                                color: Theme.text
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                objectName: "sidebarStatus"
                                text: frameModel.statusText
                                textFormat: Text.PlainText
                                font: Theme.caption2
                                color: frameModel.statusIsNotice ? Theme.noticeText : Theme.secondaryText
                                // One line: a little smaller where the sidebar is at its narrowest.
                                fontSizeMode: Text.HorizontalFit
                                minimumPointSize: Theme.caption2.pointSize * 0.8
                                elide: Text.ElideRight
                            }
                        }
                        // The small switch: no room taken beside its track.
                        Switch {
                            objectName: "sidebarSoundSwitch"
                            Layout.leftMargin: 4
                            leftPadding: 0
                            rightPadding: 0
                            spacing: 0
                            checked: frameModel.soundOn
                            onToggled: frameModel.soundOn = checked
                            Accessible.name: qsTr("Sound")
                        }
                    }
                }
            }
        }

        Loader {
            id: page
            objectName: "pageLoader"
            SplitView.fillWidth: true
            onLoaded: if (frame.opened) frame.placeFocusAfterPageChange()
            sourceComponent: {
                switch (frameModel.currentTab) {
                case "keyboard": return keyboardPage
                case "mySounds": return mySoundsPage
                case "stats": return statsPage
                case "general": return generalPage
                default: return soundsPage
                }
            }
        }
    }

    FocusRing {}

    // Qt 6.4's Loader cannot create bound components, so this file stays unbound
    // and the components it loads reach the ids around them by context (the
    // linter calls that unqualified access).
    // qmllint disable unqualified
    Component { id: soundsPage; SoundsPage { app: frame.app } }
    Component { id: keyboardPage; KeyboardPage { app: frame.app } }
    Component { id: mySoundsPage; MySoundsPage { app: frame.app } }
    Component { id: statsPage; StatsPage { app: frame.app } }
    Component { id: generalPage; GeneralPage { app: frame.app } }
    // qmllint enable unqualified
}
