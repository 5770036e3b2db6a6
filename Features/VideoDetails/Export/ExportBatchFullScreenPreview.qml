import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Preview

// One batch medium over the whole window: a photo (its graded preview, else
// its file) zoomable on black with an "xmark" close button, or a video in
// the export sheets' player, graded as the editor shows it and started as
// soon as the cover is shown. Presented through the window's PresentationStack; a close only
// emits `dismissRequested`, which clears `presented`.
FullScreenCover {
    id: cover
    // A pixelBuffer value; none or a null one shows `fileUrl` instead.
    property var previewBuffer: null
    readonly property bool hasBuffer: !!previewBuffer && !previewBuffer.isNull
    property url fileUrl
    // A VideoPlayerPageModel for a video; null for a photo.
    property var playerModel: null

    objectName: "exportBatchFullScreenPreview"
    interactiveDismissDisabled: false
    onDismissRequested: presented = false
    // A video starts only once the cover is fully shown, and stops for good
    // when it closes, even if it was still loading.
    onOpened: if (playerModel) playerModel.playWhenReady()
    onClosed: if (playerModel) playerModel.stop()
    background: Rectangle { color: "black" }

    Item {
        anchors.fill: parent

        Zoomable {
            objectName: "exportBatchPhotoPreview"
            anchors.fill: parent
            visible: cover.playerModel === null
            minZoomScale: 1
            doubleTapZoomScale: 3
            Loader {
                anchors.fill: parent
                active: cover.hasBuffer
                sourceComponent: BufferImage {
                    buffer: cover.previewBuffer
                    fillMode: BufferImage.PreserveAspectFit
                }
            }
            Image {
                anchors.fill: parent
                visible: !cover.hasBuffer
                source: visible ? cover.fileUrl : ""
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }
        }

        Loader {
            anchors.fill: parent
            active: cover.playerModel !== null
            sourceComponent: VideoPlayerPage {
                objectName: "exportBatchVideoPreview"
                model: cover.playerModel
            }
        }

        AbstractButton {
            objectName: "exportBatchPreviewClose"
            anchors { left: parent.left; top: parent.top; margins: 16 }
            width: 36
            height: 36
            onClicked: cover.presented = false
            contentItem: Icon { name: "xmark"; size: 16; color: "white" }
            background: Item {}
        }
    }
}
