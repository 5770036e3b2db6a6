import QtQuick
import Velisto.TuCommon
import Velisto.Preview

// The editor's preview area for a video: the graded video, the mask
// overlay and (while the before/after split is on) the near-invisible split
// surface the divider is dragged on, both framed to the fitted picture;
// the loading overlay until the video is ready. A tap shows or hides the
// player controls. The fit follows the area's size and every new frame size;
// the area's size in device pixels bounds the size the video composes at.
Item {
    id: preview
    required property EditorPreviewPlayer player
    readonly property EditImagePreviewViewModel sizing: sizingModel

    EditImagePreviewViewModel { id: sizingModel }

    SizeReader {
        target: preview
        onSizeRead: size => {
            sizingModel.viewSize = size
            sizingModel.fitSize(preview.player.videoFrameSize)
            preview.player.setPreviewDisplaySize(size, preview.Screen.devicePixelRatio)
        }
    }
    Connections {
        target: preview.player
        function onVideoFrameSizeChanged() { sizingModel.fitSize(preview.player.videoFrameSize) }
    }

    TapHandler {
        objectName: "previewTap"
        onTapped: preview.player.isShowingControls = !preview.player.isShowingControls
    }

    LutVideoPreviewView {
        objectName: "videoSurface"
        anchors.fill: parent
        videoPlayer: preview.player.videoPlayer
    }

    MaskLayerView {
        objectName: "previewMaskOverlay"
        anchors.centerIn: parent
        width: Math.min(preview.width, sizingModel.convertedSize.width)
        height: Math.min(preview.height, sizingModel.convertedSize.height)
        maskLayers: preview.player.maskLayers
    }

    Loader {
        objectName: "previewSplitLoader"
        anchors.centerIn: parent
        width: Math.min(preview.width, sizingModel.convertedSize.width)
        height: Math.min(preview.height, sizingModel.convertedSize.height)
        active: preview.player.splitMaskConfig.enabled
        sourceComponent: HSplitImageView {
            id: split
            objectName: "previewSplit"
            config: preview.player.splitMaskConfig
            leftContent: Component { Item {} }
            rightContent: Component { Rectangle { color: Qt.rgba(1, 1, 1, 0.0001) } }

            ViewDidLoad {
                target: split
                onDidLoad: preview.player.isShowingControls = false
            }
        }
    }

    LoadingView {
        objectName: "previewLoading"
        anchors.fill: parent
        visible: !preview.player.ready
    }
}
