import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.LUTGallery

// One LUT over the whole screen, graded on the app's current preview photo:
// a tap closes it, and so does a release after a drag of more than 120
// points up or down; a shorter drag springs back.
Rectangle {
    id: view
    required property LUTGalleryV2ViewModel gallery
    required property string lutPath
    property real aspect: 4 / 3
    property real dragOffset: 0
    signal dismissRequested()

    objectName: "lutGalleryFullScreen"
    color: Qt.rgba(0, 0, 0, 0.92)

    LUTGalleryV2Thumbnail {
        id: thumbnail
        gallery: view.gallery
        path: view.lutPath
        gradesCurrentPreview: true
    }

    Column {
        id: content
        width: parent.width
        anchors.verticalCenter: parent.verticalCenter
        anchors.verticalCenterOffset: view.dragOffset
        spacing: 16
        Rectangle {
            objectName: "lutFullScreenFrame"
            x: 20
            width: parent.width - 40
            height: thumbnail.hasImage ? width * thumbnail.image.height / Math.max(1, thumbnail.image.width)
                                       : width / view.aspect
            radius: 14
            color: Qt.rgba(1, 1, 1, 0.05)
            clip: true
            BufferImage {
                objectName: "lutFullScreenImage"
                anchors.fill: parent
                buffer: thumbnail.image
                fillMode: BufferImage.PreserveAspectFit
                visible: thumbnail.hasImage
            }
            BusyIndicator { anchors.centerIn: parent; visible: !thumbnail.hasImage; running: visible; opacity: 0.5 }
        }
        Text {
            objectName: "lutFullScreenName"
            anchors.horizontalCenter: parent.horizontalCenter
            text: view.gallery.displayName(view.lutPath)
            color: "white"
            font.pixelSize: Theme.headlinePixelSize
            font.weight: Font.DemiBold
        }
    }

    SpringAnimation {
        id: springBack
        target: view
        property: "dragOffset"
        to: 0
        spring: 4
        damping: 0.35
    }

    MouseArea {
        objectName: "lutFullScreenArea"
        anchors.fill: parent
        property real startY: 0
        property bool dragging: false
        onPressed: mouse => { startY = mouse.y; dragging = false; springBack.stop() }
        onPositionChanged: mouse => {
            if (!dragging && Math.abs(mouse.y - startY) >= 10)
                dragging = true
            if (dragging)
                view.dragOffset = mouse.y - startY
        }
        onReleased: mouse => {
            if (!dragging)
                return
            if (view.gallery.fullScreenReleaseDismisses(mouse.y - startY))
                view.dismissRequested()
            else
                springBack.start()
        }
        onClicked: if (!dragging) view.dismissRequested()
    }
}
