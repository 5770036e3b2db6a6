import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.TuCommon
import Velisto.Shell
import Velisto.Telemetry
import Velisto.Luts

// The settings sheet: editor layout, the beta section (new dashboard, delete
// all projects), the change log, contact and feedback. Every choice is
// stored when it changes.
Rectangle {
    id: settingsView
    required property SettingsViewModel viewModel
    required property TelemetryObject telemetry
    // The preview-photo row; none shows a note instead.
    property ThumbnailPickerModel thumbnailPicker: null

    objectName: "settingsView"
    color: Theme.surface

    component SectionHeader: Label {
        Layout.fillWidth: true
        Layout.topMargin: Theme.padding
        leftPadding: Theme.padding
        font.pixelSize: Theme.captionPixelSize
        font.capitalization: Font.AllUppercase
        color: Theme.secondaryText
    }
    component Caption: Label {
        Layout.fillWidth: true
        leftPadding: Theme.padding
        rightPadding: Theme.padding
        topPadding: 4
        bottomPadding: 4
        wrapMode: Text.Wrap
        font.pixelSize: Theme.captionPixelSize
        color: Theme.secondaryText
    }
    component RowLabel: RowLayout {
        property string iconName
        property string title
        property color iconColor: Theme.accent
        property color titleColor: Theme.text
        spacing: Theme.spacing
        Icon { name: parent.iconName; size: 20; color: parent.iconColor; Layout.preferredWidth: 20 }
        Label { text: parent.title; color: parent.titleColor; Layout.fillWidth: true; elide: Text.ElideRight }
    }
    component ButtonRow: ItemDelegate {
        id: buttonRow
        property string iconName
        property string title
        property color iconColor: Theme.accent
        property color titleColor: Theme.text
        Layout.fillWidth: true
        text: title
        contentItem: RowLabel {
            iconName: buttonRow.iconName
            title: buttonRow.title
            iconColor: buttonRow.iconColor
            titleColor: buttonRow.titleColor
        }
    }
    component ToggleRow: SwitchDelegate {
        id: toggleRow
        property string iconName
        property string title
        Layout.fillWidth: true
        // The text places the switch at the trailing edge; the row label draws it.
        text: title
        contentItem: RowLabel {
            iconName: toggleRow.iconName
            title: toggleRow.title
            // Keep clear of the switch.
            Layout.rightMargin: toggleRow.indicator.width
        }
    }

    LoggedAnalytics {
        telemetry: settingsView.telemetry
        screenName: "Settings"
    }

    // The title bar.
    Item {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 48
        Label {
            anchors.centerIn: parent
            text: qsTr("Settings")
            font.bold: true
            font.pixelSize: 17
            color: Theme.text
        }
        AbstractButton {
            objectName: "settingsClose"
            anchors { right: parent.right; rightMargin: Theme.padding; verticalCenter: parent.verticalCenter }
            width: 30
            height: 30
            contentItem: Icon { name: "xmark"; size: 20; color: Theme.accent }
            onClicked: settingsView.viewModel.dismiss()
        }
    }

    Flickable {
        objectName: "settingsForm"
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
        contentHeight: form.implicitHeight + Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: form
            width: parent.width
            spacing: 0

            SectionHeader { text: qsTr("Preview Image") }
            Caption {
                objectName: "settingsPreviewImagePlaceholder"
                visible: settingsView.thumbnailPicker === null
                text: qsTr("The photo LUT previews are rendered on is chosen on the dashboard.")
            }
            Loader {
                Layout.leftMargin: Theme.padding
                Layout.topMargin: 8
                active: settingsView.thumbnailPicker !== null
                sourceComponent: ThumbnailPickerView {
                    model: settingsView.thumbnailPicker
                    allowsRemovingUploadedImage: true
                }
            }

            SectionHeader { text: qsTr("Editor Layout") }
            ToggleRow {
                objectName: "settingsCompactUIToggle"
                iconName: "rectangle.compress.vertical"
                title: qsTr("Use Compact UI")
                checked: settingsView.viewModel.useCompactUI
                onToggled: settingsView.viewModel.useCompactUI = checked
            }
            Caption { text: qsTr("Compact mode: Bottom controls. Traditional mode: Full layout.") }

            SectionHeader { text: qsTr("Beta") }
            ToggleRow {
                objectName: "settingsNewDashboardToggle"
                iconName: "square.grid.2x2"
                title: qsTr("New Dashboard")
                checked: settingsView.viewModel.useNewDashboard
                onToggled: settingsView.viewModel.useNewDashboard = checked
            }
            Caption { text: qsTr("Try the redesigned dashboard. Feedback welcome!") }
            ButtonRow {
                objectName: "settingsDeleteAllProjects"
                iconName: "trash"
                title: qsTr("Delete All Projects")
                iconColor: Theme.destructive
                titleColor: Theme.destructive
                onClicked: settingsView.viewModel.requestDeleteAllProjects()
            }
            Caption { text: qsTr("Permanently delete all saved projects. This can't be undone.") }

            SectionHeader { text: qsTr("Updates") }
            ButtonRow {
                objectName: "settingsWhatsNew"
                iconName: "bubbles.and.sparkles.fill"
                iconColor: "#ff9f0a"
                title: qsTr("What's New")
                onClicked: settingsView.viewModel.showChangeLog()
            }

            SectionHeader { text: qsTr("Get In Touch") }
            ButtonRow {
                objectName: "settingsEmail"
                iconName: "mail.fill"
                title: qsTr("Email")
                onClicked: settingsView.viewModel.sendHello()
            }
            ButtonRow {
                objectName: "settingsWriteReview"
                iconName: "star.fill"
                title: qsTr("Write us a review on the App Store")
                onClicked: settingsView.viewModel.openWriteReview()
            }

            SectionHeader { text: qsTr("Feedback and Issues") }
            ButtonRow {
                objectName: "settingsReportBug"
                iconName: "ladybug"
                title: qsTr("Report a bug")
                onClicked: settingsView.viewModel.sendBugReport()
            }
            ButtonRow {
                objectName: "settingsRequestFeature"
                iconName: "person.fill"
                title: qsTr("Request A Feature")
                onClicked: settingsView.viewModel.sendFeatureRequest()
            }
        }
    }

    ConfirmationDialog {
        model: settingsView.viewModel.deleteAllConfirmation
    }
    ErrorAlert {
        model: settingsView.viewModel.errorAlert
    }
    BottomSheet {
        objectName: "settingsChangeLogSheet"
        presented: settingsView.viewModel.changeLogPresented
        detents: [1.0]
        onDismissRequested: settingsView.viewModel.closeChangeLog()
        ChangeLogView {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            model: settingsView.viewModel.changeLog
            telemetry: settingsView.telemetry
            showsReviewButton: true
            onCloseRequested: settingsView.viewModel.closeChangeLog()
        }
    }
}
