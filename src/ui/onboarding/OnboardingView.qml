import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Templates as T
import Tacta.Design
import Tacta.Onboarding

// The first-run window's content: the step bar, the current step's page and
// the footer buttons. The step is AppState.onboardingStep, so the launch and
// the menu can open the window at any step.
Pane {
    id: view

    required property ViewContext app
    // Screenshots: the install step whatever the copy's place, and whether
    // the keyboard-access helper counts as installed (undefined: as found).
    property bool alwaysOfferInstall: false
    property var accessHelperInstalled: undefined
    // Screenshots: the permission step as after a request ("waiting", "slow").
    property string permissionShownAs
    // Screenshots show a page at rest.
    property bool animated: true
    readonly property OnboardingFlow steps: flow

    padding: 0
    implicitWidth: 680
    implicitHeight: 560
    focusPolicy: Qt.NoFocus

    OnboardingFlow {
        id: flow
        state: view.app.state
        alwaysOfferInstall: view.alwaysOfferInstall
        onCloseRequested: view.Window.window ? view.Window.window.close() : undefined
    }

    Component.onCompleted: flow.appear()
    Component.onDestruction: flow.disappear()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        StepBar {
            Layout.fillWidth: true
            Layout.leftMargin: 28
            Layout.rightMargin: 28
            Layout.topMargin: 22
            Layout.bottomMargin: 6
            model: flow.bar
            accessibleName: flow.barName
        }

        // The page scrolls where the screen leaves the window less than its
        // height (a low screen, a large scale).
        Flickable {
            id: pageArea
            objectName: "pageArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: Math.max(height, page.implicitHeight + 24)
            // Shown whenever the page is taller than its room, not only while
            // it moves: the user must see there is more below.
            ScrollBar.vertical: ScrollBar {
                objectName: "pageScrollBar"
                policy: pageArea.contentHeight > pageArea.height + 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            }

            // A page shorter than its room sits in the middle of it.
            Loader {
                id: page
                x: 36
                y: 12 + Math.max(0, (pageArea.height - 24 - implicitHeight) / 2)
                width: pageArea.contentWidth - 72
                height: implicitHeight
                // A new step replaces the page and all it held.
                sourceComponent: {
                    switch (flow.step) {
                    case "install": return installPage
                    case "welcome": return welcomePage
                    case "permission": return permissionPage
                    case "tryIt": return tryItPage
                    case "makeItYours": return makeItYoursPage
                    case "finish": return finishPage
                    }
                    return null
                }
                onLoaded: {
                    // Each step opens at its top, however far the last one was scrolled.
                    pageArea.contentY = 0
                    if (view.animated)
                        entrance.restart()
                    // A page's own field at once, so no key typed meanwhile is
                    // lost or sent elsewhere; the footer once it has followed the
                    // new step.
                    const first = view.initialFocusOf(item)
                    if (first)
                        view.place(first)
                    else
                        view.focusStepLater()
                }

                ParallelAnimation {
                    id: entrance
                    NumberAnimation { target: page.item; property: "opacity"; from: 0; to: 1; duration: 250; easing.type: Easing.InOutQuad }
                    NumberAnimation { target: page.item; property: "x"; from: 24; to: 0; duration: 250; easing.type: Easing.InOutQuad }
                }
            }
        }

        FocusScroller {
            flickable: pageArea
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: Theme.separator
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: 16
            spacing: Theme.spacing

            Button {
                objectName: "backButton"
                text: "Back"
                visible: flow.showsBack
                Accessible.name: text
                onClicked: flow.advance(-1)
            }
            Item { Layout.fillWidth: true }
            Button {
                id: secondary
                objectName: "secondaryButton"
                text: flow.secondaryText
                visible: text !== ""
                flat: true
                Accessible.name: text
                onClicked: flow.secondary()
            }
            ProminentButton {
                id: primary
                objectName: "primaryButton"
                text: flow.primaryText
                visible: text !== ""
                enabled: flow.primaryEnabled
                prominent: flow.primaryProminent
                Accessible.name: text
                onClicked: flow.primary()
                // A click leaves no ring on the next step, also on a Continue
                // the keys or the program had focused before.
                TapHandler {
                    onPressedChanged: if (pressed) primary.focusReason = Qt.MouseFocusReason
                }
            }
        }
    }

    // The page's own first field, when it has one.
    function initialFocusOf(item) {
        const tryIt = item as TryItStep
        return tryIt ? tryIt.initialFocus : null
    }

    function focusStepLater() {
        // Qt 6.4's qmllint takes Qt.callLater for a QJSValue property, not a method.
        Qt.callLater(view.focusStep) // qmllint disable type
    }

    // A new step never leaves the focus on what went away: the page's own
    // first field where it has one, else the footer's primary button, else
    // the page's first control.
    function focusStep() {
        const item = page.item as Item
        if (!item)
            return
        const first = initialFocusOf(item)
        if (first) {
            place(first)
            return
        }
        if (primary.visible && primary.enabled) {
            place(primary)
            return
        }
        const next = item.nextItemInFocusChain(true)
        let inside = next
        while (inside && inside !== item)
            inside = inside.parent
        if (inside)
            place(next)
        else if (secondary.visible)
            place(secondary)
    }

    // Placed as Tab places it, so it shows. A footer button that kept the
    // focus from the click that moved on (the same button on the next step)
    // keeps it as the click gave it: a click shows no ring.
    function place(item) {
        const control = item as T.Control
        if (control && control.activeFocus && control.focusReason === Qt.MouseFocusReason)
            return
        item.forceActiveFocus(Qt.TabFocusReason)
    }

    // The page that went away took the focus with it (it lands on the page's
    // holder or on nothing): put it back on a control.
    Connections {
        target: view.Window.window
        function onActiveFocusItemChanged() {
            // Not null: that is the window going to the back, which is not losing the focus.
            const item = view.Window.activeFocusItem
            if (item !== null && (item === page || item === view || item === page.item))
                view.focusStepLater()
        }
    }

    // Return is the window's default action: the primary button. A focused
    // push button takes Return itself, and Try it's field keeps it for typing.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: primary.visible && primary.enabled
        onActivated: flow.primary()
    }

    // The pages reach the view's ids. Qt 6.4's Loader cannot make the
    // components of a Bound document ("Cannot instantiate bound component
    // outside its creation context"), and its qmllint flags a component's
    // access to its document's ids unless the document is Bound.
    // qmllint disable unqualified
    Component {
        id: installPage
        InstallStep {}
    }
    Component {
        id: welcomePage
        WelcomeStep { app: view.app }
    }
    Component {
        id: permissionPage
        PermissionStep {
            app: view.app
            helperInstalled: view.accessHelperInstalled
            shownAs: view.permissionShownAs
        }
    }
    Component {
        id: tryItPage
        TryItStep { app: view.app }
    }
    Component {
        id: makeItYoursPage
        MakeItYoursStep { app: view.app }
    }
    Component {
        id: finishPage
        FinishStep {
            app: view.app
            flow: view.steps
        }
    }
    // qmllint enable unqualified
}
