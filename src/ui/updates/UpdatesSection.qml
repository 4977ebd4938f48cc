pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tacta.Design
import Tacta.Updates

// The updates block of the General page: automatic installs, the running
// version with its last check, and one button that checks or installs.
ColumnLayout {
    id: section

    required property Updater updater
    // This copy's version and build; a shot or test may show others.
    property UpdatesSectionModel model: UpdatesSectionModel {}

    Layout.fillWidth: true
    spacing: 10

    Binding { target: section.model; property: "updater"; value: section.updater }

    SectionTitle { Layout.fillWidth: true; text: qsTr("Updates") }
    Card {
        padding: 10

        SettingRow {
            objectName: "autoInstallRow"
            icon: "arrow.down.circle.fill"
            color: Theme.blue
            title: qsTr("Install updates automatically")
            subtitle: section.model.autoInstallSubtitle
            control: Switch {
                objectName: "autoInstallSwitch"
                enabled: section.model.autoInstallEditable
                // What is in effect: nothing installs by itself while updates do not run.
                checked: section.model.autoInstallEditable && section.model.installsAutomatically
                onToggled: section.model.installsAutomatically = checked
                Accessible.name: qsTr("Install updates automatically")
            }
        }
        RowDivider {}
        SettingRow {
            objectName: "versionRow"
            icon: "arrow.triangle.2.circlepath"
            color: Theme.teal
            title: section.model.versionTitle
            subtitle: section.model.versionSubtitle
            control: Button {
                objectName: "updateButton"
                text: section.model.buttonText
                enabled: section.model.buttonEnabled
                onClicked: section.model.activate()
                Keys.onReturnPressed: clicked()
                Keys.onEnterPressed: clicked()
                Accessible.name: text
            }
        }
    }
}
