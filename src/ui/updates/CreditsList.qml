import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Updates

// The sound credits: headings, one row per pack (name, what it is, licence)
// and notes in the caption style.
Pane {
    id: list

    required property CreditsListModel credits
    signal linkActivated(string link)

    background: null

    ColumnLayout {
        width: parent.width
        spacing: 4

        Repeater {
            model: list.credits
            delegate: Loader {
                id: entry
                required property int index
                required property int kind
                required property string text
                required property string middle
                required property string last

                Layout.fillWidth: true
                Layout.topMargin: kind === CreditsListModel.Heading && index > 0 ? 8 : 0
                sourceComponent: kind === CreditsListModel.Heading ? heading
                               : kind === CreditsListModel.Row ? row : paragraph

                // Qt 6.4's Loader cannot create bound components, so this file stays unbound
                // and the components it loads reach the ids around them by context (the
                // linter calls that unqualified access).
                // qmllint disable unqualified
                Component {
                    id: heading
                    SelectableText {
                        text: entry.text
                        textFormat: TextEdit.PlainText
                        font: Theme.headline
                        color: Theme.text
                        Accessible.role: Accessible.Heading
                    }
                }
                Component {
                    id: row
                    RowLayout {
                        objectName: "creditsRow"
                        spacing: Theme.spacingSmall
                        SelectableText {
                            Layout.preferredWidth: 170
                            Layout.alignment: Qt.AlignBaseline
                            text: entry.text
                            textFormat: TextEdit.PlainText
                            font: Theme.callout
                            color: Theme.text
                        }
                        SelectableText {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignBaseline
                            text: entry.middle
                            textFormat: TextEdit.RichText
                            font: Theme.callout
                            color: Theme.secondaryText
                            onLinkActivated: (link) => list.linkActivated(link)
                        }
                        SelectableText {
                            Layout.alignment: Qt.AlignBaseline
                            wrapMode: TextEdit.NoWrap
                            text: entry.last
                            textFormat: TextEdit.PlainText
                            font: Theme.caption
                            color: Theme.text
                        }
                    }
                }
                Component {
                    id: paragraph
                    SelectableText {
                        text: entry.text
                        textFormat: TextEdit.RichText
                        font: Theme.caption
                        color: Theme.secondaryText
                        onLinkActivated: (link) => list.linkActivated(link)
                    }
                }
                // qmllint enable unqualified
            }
        }
    }
}
