import QtQuick
import Velisto.UI
import Velisto.Preview

// An engine image on screen: the given `image`, or the latest one that
// `imageFeed` delivered, drawn with `resizeMode` (0 scale to fill, 1 aspect
// fit, 2 aspect fill). `sizingUpdate` reports the image's size, or the
// view's while there is none. Rendering is the view model's.
Item {
    id: view
    property engineImage image
    property ImageFeed imageFeed: null
    property int resizeMode: 1
    readonly property GpuImageViewModel viewModel: host
    readonly property real pixelRatio: Screen.devicePixelRatio
    signal sizingUpdate(size size)

    GpuImageViewModel {
        id: host
        image: view.image
        imageFeed: view.imageFeed
        resizeMode: view.resizeMode
        viewSize: Qt.size(view.width, view.height)
        devicePixelRatio: view.pixelRatio
        onSizingUpdate: size => view.sizingUpdate(size)
    }

    BufferImage {
        objectName: "gpuImage"
        anchors.fill: parent
        buffer: host.buffer
        fillMode: host.fillMode
    }
}
