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
    }
}
