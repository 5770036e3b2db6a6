import QtQuick
import Velisto.UI
import Velisto.Preview

// The graded video on screen: the newest frame of `videoPlayer` fitted by
// aspect and letterboxed, following a new player on the next dispatcher
// turn. Frames arrive graded at the composition's size; this only scales
// them, and resizes with its host at once (no animation).
Item {
    id: surface
    required property var videoPlayer
    readonly property VideoSurfaceModel model: surfaceModel

    VideoSurfaceModel {
        id: surfaceModel
        player: surface.videoPlayer
    }

    BufferImage {
        objectName: "videoSurfaceImage"
        anchors.fill: parent
        fillMode: BufferImage.PreserveAspectFit
        buffer: surfaceModel.frame
    }
}
