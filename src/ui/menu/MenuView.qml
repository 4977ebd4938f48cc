import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Menu
import Tacta.Packs

// The menu window's content: the main page or one of its sub-pages. The
// page and the switch list's scroll are kept in `place`, which outlives the
// window, so a reopened menu comes back as the user left it.
Pane {
    id: view

    required property ViewContext app
    // Why there is no tray icon; shown above everything when set.
    property string trayProblem
    // Where the user left the menu; without one the view keeps its own.
    property MenuPlace place
    // Page changes fade; pictures of the window turn it off.
    property bool animatePages: true
    readonly property MenuModel menu: model

    // Escape on the main page: the window decides (the popup closes).
    signal dismissRequested()

    // Whether the focus inside the pages was last shown (came by keyboard):
    // the focus a page change moves on is then shown too.
    property bool focusShown: false
    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: {
        const control = focusedItem as T.Control
        if (control && control !== view)
            focusShown = control.visualFocus
    }

    // Moves the focus into a page that has just opened, `from` the page left.
    function focusPage(page, from, reason) {
        const mainPage = page as MenuMainPage
        if (mainPage)
            mainPage.focusFirst(from, reason)
        else
            (page as SubPage).focusFirst(from, reason)
    }

    // The shown page's first control, as the program places it (ringed).
    function focusFirstControl() {
        if (pages.item)
            view.focusPage(pages.item, "", Qt.OtherFocusReason)
    }

    padding: 0
    // Escape leaves a sub-page first.
    Keys.onEscapePressed: {
        if (model.page !== "main")
            model.page = "main"
        else
            view.dismissRequested()
    }
    implicitWidth: 320
    implicitHeight: column.implicitHeight
    background: Rectangle { color: Theme.window }

    MenuModel {
        id: model
        app: view.app
        place: view.place
        shortcutText: view.app.toggleShortcutKeys
        trayProblem: view.trayProblem
    }

    ColumnLayout {
        id: column
        width: 320
        spacing: 0

        Label {
            Layout.fillWidth: true
            visible: model.trayProblem.length > 0
            padding: 10
            text: model.trayProblem
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.caption
            color: Theme.text
            background: Rectangle { color: Theme.withAlpha(Theme.orange, 0.14) }
        }

        Loader {
            id: pages
            Layout.fillWidth: true
            sourceComponent: model.page === "switches" ? switches : model.page === "profiles" ? profiles : main
            // The page that opened a sub-page, so coming back lands on its
            // row; empty until the first page is in.
            property string previous
            onLoaded: {
                if (view.animatePages)
                    fade.restart()
                // A new page never leaves the focus on what went away. The
                // first page takes none, also when the window comes back on a
                // sub-page: typing into a fresh window must not work its controls.
                if (previous !== "" && model.page !== previous)
                    view.focusPage(item, previous, view.focusShown ? Qt.TabFocusReason : Qt.OtherFocusReason)
                previous = model.page
            }
            NumberAnimation {
                id: fade
                target: pages.item
                property: "opacity"
                from: 0
                to: 1
                duration: 150
                easing.type: Easing.OutQuad
            }
        }
    }

    FocusRing {}

    // The pages reach the view's ids. Qt 6.4's Loader cannot make the
    // components of a Bound document ("Cannot instantiate bound component
    // outside its creation context"), and its qmllint flags a component's
    // access to its document's ids unless the document is Bound.
    // qmllint disable unqualified
    Component {
        id: main
        MenuMainPage {
            app: view.app
            menu: model
        }
    }
    Component {
        id: switches
        SubPage {
            title: qsTr("Switch Keys")
            onBack: model.page = "main"
            SwitchList {
                id: switchList
                width: 320
                app: view.app
                // Back where the user left it: the offset is set once the
                // rows are in, and every move after that is kept.
                readonly property Flickable flick: contentItem as Flickable
                property bool restored: false
                function restore() {
                    if (restored || !flick || flick.contentHeight <= 0)
                        return
                    flick.contentY = model.place.switchesScroll
                    restored = true
                }
                Component.onCompleted: restore()
                Connections {
                    target: switchList.flick
                    function onContentHeightChanged() { switchList.restore() }
                    function onContentYChanged() {
                        if (switchList.restored)
                            model.place.switchesScroll = switchList.flick.contentY
                    }
                }
            }
        }
    }
    Component {
        id: profiles
        SubPage {
            title: qsTr("Profile")
            onBack: model.page = "main"
            ProfileList {
                width: 320
                app: view.app
            }
        }
    }
    // qmllint enable unqualified
}
