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

                Component {
                    id: heading
                    Label {
                        text: entry.text
                        textFormat: Text.PlainText
                        font: Theme.headline
                        color: Theme.text
                        wrapMode: Text.Wrap
                        Accessible.role: Accessible.Heading
                    }
                }
                Component {
                    id: row
                    RowLayout {
                        objectName: "creditsRow"
                        spacing: Theme.spacingSmall
                        Label {
                            Layout.preferredWidth: 170
                            Layout.alignment: Qt.AlignBaseline
                            text: entry.text
                            textFormat: Text.PlainText
                            font: Theme.callout
                            color: Theme.text
                            elide: Text.ElideRight
                        }
                        Label {
                            Layout.fillWidth: true
                            Layout.alignment: Qt.AlignBaseline
                            text: entry.middle
                            textFormat: Text.RichText
                            font: Theme.callout
                            color: Theme.secondaryText
                            wrapMode: Text.Wrap
                            onLinkActivated: (link) => list.linkActivated(link)
                        }
                        Label {
                            Layout.alignment: Qt.AlignBaseline
                            text: entry.last
                            textFormat: Text.PlainText
                            font: Theme.caption
                            color: Theme.text
                        }
                    }
                }
                Component {
                    id: paragraph
                    Label {
                        text: entry.text
                        textFormat: Text.RichText
                        font: Theme.caption
                        color: Theme.secondaryText
                        wrapMode: Text.Wrap
                        onLinkActivated: (link) => list.linkActivated(link)
                    }
                }
            }
        }
    }
}
