import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Dashboard

// One project of the grid at its waterfall frame: picture, format badge,
// the Duplicate/Delete menu, the missing-media and loading overlays.
Item {
    id: cell
    required property ProjectsGridModel grid
    required property string projectId
    required property string name
    required property string formatText
    required property bool missing
    required property url imageUrl
    required property real frameX
    required property real frameY
    required property real frameWidth
    required property real frameHeight

    objectName: "project_cell_" + name
    x: frameX; y: frameY; width: frameWidth; height: frameHeight
    Accessible.name: name

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.06)
        border.color: Qt.rgba(1, 1, 1, 0.12)
        clip: true
        Image {
            objectName: "projectImage"
            anchors.fill: parent
            anchors.margins: 1
            source: cell.imageUrl
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            cache: false
            sourceSize.width: 512
            opacity: cell.missing ? 0.35 : 1
        }
        Rectangle {
            objectName: "missingOverlay"
            anchors.fill: parent
            visible: cell.missing
            color: Qt.rgba(0, 0, 0, 0.45)
            Column {
                anchors.centerIn: parent
                spacing: 6
                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "exclamationmark.triangle.fill"; size: 22; color: Theme.yellow }
                Text { text: "Media unavailable"; color: "white"; font.pixelSize: 11; font.weight: Font.DemiBold }
            }
        }
        Rectangle {
            visible: cell.grid.openingProjectID === cell.projectId
            anchors.fill: parent
            color: Qt.rgba(0, 0, 0, 0.45)
            BusyIndicator { anchors.centerIn: parent; running: parent.visible }
        }
        Rectangle {
            anchors { left: parent.left; bottom: parent.bottom; margins: 8 }
            width: badge.implicitWidth + 12; height: badge.implicitHeight + 6
            radius: 6
            color: Qt.rgba(0, 0, 0, 0.55)
            Text { id: badge; objectName: "formatBadge"; anchors.centerIn: parent; text: cell.formatText; color: "white"; font.pixelSize: 10; font.bold: true }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: cell.grid.select(cell.projectId)
    }
    Button {
        id: menuButton
        objectName: "projectMenuButton"
        anchors { top: parent.top; right: parent.right; margins: 6 }
        width: 28; height: 28
        background: Rectangle { radius: 12; color: Qt.rgba(0, 0, 0, 0.55) }
        contentItem: Icon { name: "ellipsis"; size: 14; color: "white" }
        onClicked: cellMenu.open()
        Menu {
            id: cellMenu
            objectName: "projectMenu"
            y: menuButton.height
            background: MenuBackground {}
            MenuItem { objectName: "duplicateItem"; text: qsTr("Duplicate"); onTriggered: cell.grid.duplicate(cell.projectId) }
            MenuItem { objectName: "deleteItem"; text: qsTr("Delete"); onTriggered: cell.grid.requestDelete(cell.projectId) }
        }
    }
}
