import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Onboarding
import Tacta.Updates

// Who made Tacta's sounds and under which terms: the icon, name, version
// and build, the support address, and three tabs.
Pane {
    id: view

    required property ViewContext app
    property AboutModel model: AboutModel {}
    // 0 sound credits, 1 the rattlekit licence, 2 the Clatterbox licence.
    property int tab: 0

    onTabChanged: tabs.currentIndex = tab

    // Where the keyboard starts: the current tab.
    function placeFocus() {
        if (tabs.currentItem)
            tabs.currentItem.forceActiveFocus(Qt.TabFocusReason)
    }

    implicitWidth: 520
    implicitHeight: 560
    padding: 0

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ColumnLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 18
            Layout.bottomMargin: 18
            spacing: 6

            Image {
                objectName: "appIcon"
                Layout.alignment: Qt.AlignHCenter
                // The application's own icon, the one the launcher shows.
                source: "qrc:/qt/qml/Tacta/Menu/assets/logo.svg"
                sourceSize.width: 72
                sourceSize.height: 72
                Layout.preferredWidth: 72
                Layout.preferredHeight: 72
                Accessible.role: Accessible.Graphic
                Accessible.name: qsTr("Tacta icon")
            }
            Label {
                Layout.alignment: Qt.AlignHCenter
                text: "Tacta"
                textFormat: Text.PlainText
                font: Theme.title
                color: Theme.text
                Accessible.role: Accessible.Heading
            }
            Label {
                objectName: "aboutVersion"
                Layout.alignment: Qt.AlignHCenter
                text: view.model.versionLine
                textFormat: Text.PlainText
                font: Theme.body
                color: Theme.secondaryText
            }
            LinkButton {
                objectName: "mailLink"
                Layout.alignment: Qt.AlignHCenter
                visible: view.model.mailAddress.length > 0
                symbol: "envelope"
                text: view.model.mailAddress
                Accessible.name: qsTr("Write to %1").arg(view.model.mailAddress)
                // Hidden without an address: not there for readers either.
                Accessible.ignored: !visible
                onClicked: view.model.openMail()
            }
        }

        TabBar {
            id: tabs
            objectName: "aboutTabs"
            Layout.fillWidth: true
            Layout.leftMargin: 20
            Layout.rightMargin: 20
            currentIndex: view.tab
            onCurrentIndexChanged: view.tab = currentIndex
            Accessible.name: qsTr("About Tacta")
            Repeater {
                model: view.model.tabLabels
                delegate: TabButton {
                    required property string modelData
                    required property int index
                    objectName: "aboutTab" + index
                    text: modelData
                    Accessible.name: modelData
                    // The current tab is the selected one to screen readers.
                    Accessible.selected: checked
                    focusPolicy: Qt.StrongFocus
                    Keys.onReturnPressed: TabBar.tabBar.setCurrentIndex(index)
                    Keys.onEnterPressed: TabBar.tabBar.setCurrentIndex(index)
                    Keys.onSpacePressed: TabBar.tabBar.setCurrentIndex(index)
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 20
            radius: 8
            color: Theme.cardFill
            border.width: 1
            border.color: Theme.cardStroke
            clip: true

            ScrollView {
                id: scroller
                objectName: "aboutScroller"
                anchors.fill: parent
                anchors.margins: 1
                contentWidth: availableWidth
                focusPolicy: Qt.StrongFocus
                activeFocusOnTab: true
                Accessible.name: view.model.tabLabels[view.tab]
                Keys.onUpPressed: ScrollBar.vertical.decrease()
                Keys.onDownPressed: ScrollBar.vertical.increase()

                Loader {
                    width: scroller.availableWidth
                    sourceComponent: view.tab === 0 ? creditsPage : licencePage
                }
            }
        }
    }

    // Qt 6.4's Loader cannot create bound components, so this file stays unbound
    // and the components it loads reach the ids around them by context (the
    // linter calls that unqualified access).
    // qmllint disable unqualified
    Component {
        id: creditsPage
        CreditsList {
            objectName: "creditsList"
            padding: 16
            credits: view.model.credits
            onLinkActivated: (link) => view.model.openLink(link)
        }
    }

    Component {
        id: licencePage
        Pane {
            padding: 16
            background: null
            // Read out whole, like the credits.
            SelectableText {
                objectName: "licenceText"
                width: parent.width
                text: view.tab === 1 ? view.model.rattlekitLicence : view.model.clatterboxLicence
                textFormat: TextEdit.PlainText
                font: Theme.monoCaption
                color: Theme.text
            }
        }
    }
    // qmllint enable unqualified
}
