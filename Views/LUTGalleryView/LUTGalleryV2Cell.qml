import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.LUTGallery

// One LUT of the gallery: its thumbnail (a spinner until it is rendered)
// at the layout's aspect, the name on a dark fade, and the menu: Favorite
// or Unfavorite, Export, and for the user's own LUTs Rename and Delete.
Item {
    id: cell
    required property LUTGalleryV2ViewModel gallery
    required property string lutPath
    required property string displayName
    required property bool isFavorited
    required property bool canModify
    property real aspect: 4 / 3
    signal tapped()
    signal favoriteRequested()
    signal exportRequested()
    signal renameRequested()
    signal deleteRequested()

    objectName: "lutCell_" + displayName
    implicitHeight: width / aspect

    LUTGalleryV2Thumbnail {
        id: thumbnail
        gallery: cell.gallery
        path: cell.lutPath
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: Qt.rgba(1, 1, 1, 0.05)
        clip: true
        BufferImage {
            objectName: "lutCellThumbnail"
            anchors.fill: parent
            buffer: thumbnail.image
            fillMode: BufferImage.PreserveAspectCrop
            visible: thumbnail.hasImage
            opacity: thumbnail.hasImage ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: 24; height: 24
            visible: !thumbnail.hasImage
            running: visible
            opacity: 0.4
        }
        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: name.implicitHeight + 18
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.75) }
            }
            Text {
                id: name
                objectName: "lutCellName"
                anchors { left: parent.left; right: parent.right; leftMargin: 10; rightMargin: 10; verticalCenter: parent.verticalCenter }
                text: cell.displayName
                color: "white"
                font.pixelSize: 13
                font.weight: Font.DemiBold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 8
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, 0.08)
        border.width: 1
    }

    MouseArea {
        objectName: "lutCellTap"
        anchors.fill: parent
        onClicked: cell.tapped()
    }

    Item {
        objectName: "lutCellMenuButton"
        anchors { top: parent.top; right: parent.right; margins: 8 }
        width: 30; height: 30
        Rectangle { anchors.fill: parent; radius: 15; color: Qt.rgba(0, 0, 0, 0.35) }
        Icon { anchors.centerIn: parent; name: "ellipsis"; size: 14; color: "white" }
        MouseArea { anchors.fill: parent; onClicked: menu.open() }
        Menu {
            id: menu
            objectName: "lutCellMenu"
            y: parent.height
            background: Rectangle { implicitWidth: 200; color: Theme.raisedSurface; radius: 12 }
            SymbolMenuItem {
                objectName: "lutCellFavorite"
                text: cell.isFavorited ? qsTr("Unfavorite") : qsTr("Favorite")
                symbol: cell.isFavorited ? "star.fill" : "star"
                onTriggered: cell.favoriteRequested()
            }
            SymbolMenuItem {
                objectName: "lutCellExport"
                text: qsTr("Export")
                symbol: "square.and.arrow.up"
                onTriggered: cell.exportRequested()
            }
            SymbolMenuItem {
                objectName: "lutCellRename"
                text: qsTr("Rename")
                symbol: "pencil"
                visible: cell.canModify
                height: visible ? implicitHeight : 0
                onTriggered: cell.renameRequested()
            }
            SymbolMenuItem {
                objectName: "lutCellDelete"
                text: qsTr("Delete")
                symbol: "trash"
                destructive: true
                visible: cell.canModify
                height: visible ? implicitHeight : 0
                onTriggered: cell.deleteRequested()
            }
        }
    }
}
