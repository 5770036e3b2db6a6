import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Shell
import Velisto.Telemetry

// "What's New?": the releases newest first as a timeline, under a header
// the list fades out beneath, and (when asked for) a "Leave A Review"
// button below the list.
Rectangle {
    id: changeLog
    required property ChangeLogModel model
    required property bool showsReviewButton
    required property TelemetryObject telemetry

    signal closeRequested()

    objectName: "changeLogView"
    color: Theme.surface

    LoggedAnalytics {
        telemetry: changeLog.telemetry
        screenName: "Changelog"
    }

    ListView {
        id: list
        objectName: "changeLogList"
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: reviewArea.top }
        topMargin: 65
        leftMargin: Theme.padding
        rightMargin: Theme.padding
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        model: changeLog.model.entries

        delegate: Item {
            id: row
            required property var modelData
            required property int index
            width: list.width - list.leftMargin - list.rightMargin
            height: texts.implicitHeight + 20

            Rectangle {
                anchors.fill: parent
                visible: row.modelData.newest
                radius: 10
                color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.1)
            }
            // The timeline: a dot, and a line down into the next row.
            Rectangle {
                id: dot
                x: 10
                y: 11
                width: 20
                height: 20
                radius: 10
                gradient: Gradient {
                    GradientStop { position: 0; color: Theme.accent }
                    GradientStop { position: 1; color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.8) }
                }
                Icon { anchors.centerIn: parent; name: "checkmark"; size: 10; color: "white" }
            }
            Rectangle {
                x: dot.x + dot.width / 2
                y: dot.y + dot.height
                width: 1
                height: row.height - dot.y - dot.height + 11
                color: Theme.accent
                opacity: row.modelData.newest ? 0 : 1
            }
            Column {
                id: texts
                x: dot.x + dot.width + 10
                y: 10
                width: row.width - x - 10
                spacing: 8
                Label {
                    objectName: "changeLogTitle" + row.index
                    width: parent.width
                    text: row.modelData.title
                    font.bold: true
                    font.pixelSize: row.modelData.newest ? 34 : 17
                    color: row.modelData.newest ? Theme.accent : Theme.text
                }
                Label {
                    width: parent.width
                    text: row.modelData.text
                    textFormat: Text.StyledText
                    wrapMode: Text.Wrap
                    lineHeight: 1.3
                    color: Theme.text
                    font.pixelSize: Theme.bodyPixelSize
                }
            }
        }
    }

    // The header, with the list fading out beneath it.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 72
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.surface }
            GradientStop { position: 0.66; color: Theme.surface }
            GradientStop { position: 1; color: "transparent" }
        }
        Label {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -6
            text: qsTr("What's New?")
            font.bold: true
            font.pixelSize: 17
            color: Theme.text
        }
        AbstractButton {
            objectName: "changeLogClose"
            anchors { right: parent.right; rightMargin: Theme.padding + 6; verticalCenter: parent.verticalCenter; verticalCenterOffset: -6 }
            width: 30
            height: 30
            contentItem: Icon { name: "xmark"; size: 17; color: Theme.accent }
            onClicked: changeLog.closeRequested()
        }
    }

    Item {
        id: reviewArea
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: changeLog.showsReviewButton ? reviewButton.height + 2 * Theme.padding : 0
        visible: changeLog.showsReviewButton

        Button {
            id: reviewButton
            objectName: "changeLogReviewButton"
            anchors.centerIn: parent
            leftPadding: 64
            rightPadding: 64
            text: qsTr("Leave A Review")
            font.bold: true
            contentItem: Text { text: reviewButton.text; font: reviewButton.font; color: "white"; horizontalAlignment: Text.AlignHCenter }
            background: Rectangle { radius: height / 2; color: Theme.accent }
            onClicked: changeLog.model.openReview()
        }
    }
}
