import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Telemetry
import Velisto.LUTGallery

// "Review Folder Sync": the files new in a linked folder (to add) and the
// app's copies whose file is gone (to delete), grouped by folder, each with
// a switch over the presenter's selection. Cancel and Apply only report;
// the presenter closes the sheet and applies.
Rectangle {
    id: view
    required property LinkedLutSyncReviewModel review
    property TelemetryObject telemetry: null

    objectName: "linkedLutSyncReview"
    color: Theme.surface

    component ToggleRow: Rectangle {
        id: row
        required property var item
        property bool destructive: false
        signal toggled(bool on)
        width: list.width
        height: 56
        color: destructive ? Qt.rgba(1, 0, 0, 0.05) : "transparent"
        Column {
            anchors { left: parent.left; leftMargin: Theme.padding; right: toggle.left; verticalCenter: parent.verticalCenter }
            spacing: 2
            Text { width: parent.width; text: row.item.name; color: Theme.text; font.pixelSize: Theme.bodyPixelSize; elide: Text.ElideRight }
            Text { width: parent.width; text: row.item.path; color: Theme.secondaryText; font.pixelSize: Theme.captionPixelSize; elide: Text.ElideMiddle }
        }
        Switch {
            id: toggle
            objectName: "syncToggle_" + row.item.path
            anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            checked: row.item.selected
            palette.highlight: row.destructive ? Theme.red : Theme.green
            onToggled: row.toggled(checked)
        }
    }

    component GroupList: Column {
        id: groupList
        required property var groups
        property bool destructive: false
        signal toggled(string path, bool on)
        width: list.width
        Repeater {
            model: groupList.groups
            Column {
                id: group
                required property var modelData
                width: list.width
                Text {
                    visible: group.modelData.showsHeader
                    leftPadding: Theme.padding
                    topPadding: groupList.destructive ? 4 : 8
                    bottomPadding: 4
                    text: group.modelData.folder
                    color: groupList.destructive ? Qt.rgba(1, 0, 0, 0.8) : Theme.secondaryText
                    font.pixelSize: Theme.captionPixelSize
                    font.weight: Font.DemiBold
                }
                Repeater {
                    model: group.modelData.items
                    ToggleRow {
                        required property var modelData
                        item: modelData
                        destructive: groupList.destructive
                        onToggled: on => groupList.toggled(modelData.path, on)
                    }
                }
            }
        }
    }

    Item {
        id: bar
        width: parent.width
        height: 52
        Button {
            objectName: "syncReviewCancel"
            anchors { left: parent.left; leftMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            flat: true
            text: qsTr("Cancel")
            onClicked: view.review.cancel()
        }
        Text {
            anchors.centerIn: parent
            text: qsTr("Review Folder Sync")
            color: Theme.text
            font.pixelSize: Theme.headlinePixelSize
            font.weight: Font.DemiBold
        }
        Button {
            objectName: "syncReviewApply"
            anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            flat: true
            text: qsTr("Apply")
            font.weight: Font.DemiBold
            onClicked: view.review.confirm()
        }
    }

    Flickable {
        id: list
        anchors { top: bar.bottom; left: parent.left; right: parent.right; bottom: parent.bottom }
        contentHeight: sections.implicitHeight
        clip: true
        Column {
            id: sections
            width: list.width
            spacing: 12

            Column {
                visible: view.review.hasAdded
                width: list.width
                Text {
                    objectName: "syncAddedHeader"
                    leftPadding: Theme.padding
                    bottomPadding: 6
                    text: view.review.addedHeader
                    color: Theme.secondaryText
                    font.pixelSize: Theme.captionPixelSize
                    font.capitalization: Font.AllUppercase
                }
                GroupList {
                    groups: view.review.addedGroups
                    onToggled: (path, on) => view.review.setAddedSelected(path, on)
                }
            }

            Column {
                visible: view.review.hasDeleted
                width: list.width
                Text {
                    objectName: "syncDeletedHeader"
                    leftPadding: Theme.padding
                    bottomPadding: 6
                    text: view.review.deletedHeader
                    color: Theme.red
                    font.pixelSize: Theme.captionPixelSize
                    font.capitalization: Font.AllUppercase
                }
                Rectangle {
                    width: list.width
                    height: warning.implicitHeight + 8
                    color: Qt.rgba(1, 0, 0, 0.08)
                    Column {
                        id: warning
                        anchors { left: parent.left; right: parent.right; margins: Theme.padding; verticalCenter: parent.verticalCenter }
                        spacing: 6
                        Row {
                            spacing: 6
                            Icon { name: "exclamationmark.triangle.fill"; size: 14; color: Theme.red }
                            Text { text: qsTr("Remove Selected LUTs From App"); color: Theme.red; font.pixelSize: 15; font.weight: Font.DemiBold }
                        }
                        Text {
                            width: parent.width
                            text: qsTr("Turning on these toggles deletes the local LUT copy. Presets using deleted LUTs may break.")
                            color: Theme.secondaryText
                            font.pixelSize: Theme.captionPixelSize
                            wrapMode: Text.WordWrap
                        }
                    }
                }
                GroupList {
                    groups: view.review.deletedGroups
                    destructive: true
                    onToggled: (path, on) => view.review.setDeletedSelected(path, on)
                }
                Text {
                    width: list.width
                    leftPadding: Theme.padding
                    rightPadding: Theme.padding
                    topPadding: 6
                    text: qsTr("Only selected items are removed. Unselected items stay in your app, even if missing in source.")
                    color: Theme.secondaryText
                    font.pixelSize: Theme.captionPixelSize
                    wrapMode: Text.WordWrap
                }
            }
        }
    }

    Loader {
        active: view.telemetry !== null
        sourceComponent: LoggedAnalytics { telemetry: view.telemetry; screenName: "LinkLuts" }
    }
}
