import QtQuick
import Velisto.TuCommon
import Velisto.Preview

// An engine image that sizes itself to the image: it measures the space it
// is given, fits the image (a square while there is none) into it, and from
// then on keeps to the fitted size, centred.
Item {
    id: view
    property engineImage image
    property ImageFeed imageFeed: null
    readonly property SelfSizingViewModel sizing: sizingModel
    // Rounds the image's corners over a surface of `cornerColor`; 0 keeps
    // them square.
    property real cornerRadius: 0
    property color cornerColor: "black"

    implicitWidth: sizingModel.convertedSize.width
    implicitHeight: sizingModel.convertedSize.height

    SelfSizingViewModel { id: sizingModel }

    Item {
        id: frame
        objectName: "selfSizingFrame"
        anchors.centerIn: parent
        width: sizingModel.hasHeight ? Math.min(view.width, sizingModel.convertedSize.width) : view.width
        height: sizingModel.hasHeight ? Math.min(view.height, sizingModel.convertedSize.height) : view.height

        SizeReader {
            target: frame
            onSizeRead: size => sizingModel.layoutChanged(size, view.image)
        }

        GpuImageViewView {
            objectName: "selfSizingImage"
            anchors.fill: parent
            image: view.image
            imageFeed: view.imageFeed
            resizeMode: 1
        }
        CornerCaps {
            objectName: "selfSizingCorners"
            anchors.fill: parent
            visible: view.cornerRadius > 0
            radius: view.cornerRadius
            color: view.cornerColor
        }
    }
}
