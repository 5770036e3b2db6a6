import QtQuick
import Velisto.UI
import Velisto.TuCommon
import Velisto.Dashboard

// The card above the projects grid asking for full photo library access:
// nothing (height 0) once access is full. The whole card is the tap area.
Item {
    id: banner
    required property PhotoPermissionBannerModel model

    objectName: "photoPermissionBanner"
    implicitHeight: model.shown ? card.implicitHeight : 0
    visible: model.shown
    Component.onCompleted: model.refresh()

    GlassBackground {
        id: card
        anchors.fill: parent
        implicitHeight: content.implicitHeight + 24
        cornerRadius: 16
    }
    Row {
        id: content
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter
                  leftMargin: 14; rightMargin: 14 }
        spacing: 12
        Icon {
            anchors.verticalCenter: parent.verticalCenter
            name: "exclamationmark.triangle.fill"
            size: 18
            color: "yellow"
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: content.width - 18 - 12 - 12 - chevron.width
            spacing: 2
            Text {
                objectName: "photoPermissionBannerTitle"
                width: parent.width
                text: banner.model.title
                color: "white"
                font.pixelSize: 15
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "photoPermissionBannerMessage"
                width: parent.width
                text: banner.model.message
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: 12
                wrapMode: Text.WordWrap
            }
        }
        Icon {
            id: chevron
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron.right"
            size: 12
            color: Qt.rgba(1, 1, 1, 0.5)
        }
    }
    MouseArea {
        objectName: "photoPermissionBannerButton"
        anchors.fill: parent
        enabled: banner.model.shown
        onClicked: banner.model.tap()
    }
}
