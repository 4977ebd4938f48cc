pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design

// A settings page: its header, then its content, in a column at most 900
// wide (padding included) centred in the window, scrolling vertically.
ScrollView {
    id: page

    // The page's stored name: "sounds", "keyboard", "mySounds", "stats" or "general".
    property string tab
    // Views at the header's trailing edge.
    property alias trailing: header.trailing
    // The page's views, in a column under the header.
    default property alias content: contentColumn.data
    readonly property alias column: column
    // The width the content gets, known before the layouts run: views that
    // choose their columns by it do not change a layout while it is laid out.
    readonly property real contentColumnWidth: column.width - 2 * Theme.pagePadding

    contentWidth: availableWidth
    ScrollBar.vertical.policy: ScrollBar.AlwaysOn
    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    // Tab, clicks and list rows never leave the focus out of sight.
    readonly property FocusScroller focusScroller: FocusScroller { flickable: page.contentItem as Flickable }

    ColumnLayout {
        id: column
        x: Math.max(0, (page.availableWidth - width) / 2)
        width: Math.min(page.availableWidth, Theme.pageMaxWidth)
        spacing: 0

        ColumnLayout {
            Layout.fillWidth: true
            Layout.margins: Theme.pagePadding
            spacing: Theme.spacingLarge

            PageHeader {
                id: header
                Layout.fillWidth: true
                tab: page.tab
            }
            ColumnLayout {
                id: contentColumn
                Layout.fillWidth: true
                spacing: Theme.spacing
            }
        }
    }
}
