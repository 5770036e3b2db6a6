import QtQuick
import Velisto.TuCommon
import Velisto.Preview
import Velisto.UI

// The editor's still preview: the edited image (the source until there is
// an edited one) in aspect fit with pinch, pan and double-tap zoom, the mask
// overlay and, while the split is on, the before/after divider, both framed
// to the fitted image. The fit follows the preview's size and every new image.
// A zoomed photo at rest gets its sharp picture over the enlarged one.
Item {
    id: preview
    required property EditorPreviewPlayer player
    property MaskLayerViewModel maskLayers: player.maskLayers
    readonly property EditImagePreviewViewModel sizing: sizingModel

    EditImagePreviewViewModel { id: sizingModel }

    function refit() {
        sizingModel.refit(preview.player.inputOriginalImage, preview.player.inputEdited)
    }

    SizeReader {
        target: preview
        onSizeRead: size => {
            sizingModel.viewSize = size
            preview.refit()
        }
    }
    Connections {
        target: preview.player
        function onImageIDChanged() { preview.refit() }
    }

    ZoomedDetailModel {
        id: detail
        player: preview.player
        viewSize: Qt.size(preview.width, preview.height)
        devicePixelRatio: Screen.devicePixelRatio
        scaleX: zoomable.model.scaleX
        scaleY: zoomable.model.scaleY
        translateX: zoomable.model.translateX
        translateY: zoomable.model.translateY
    }

    Zoomable {
        id: zoomable
        objectName: "previewZoom"
        anchors.fill: parent
        // The zoomed image stays inside the preview.
        clip: true
        minZoomScale: 1
        doubleTapZoomScale: 3

        GpuImageViewView {
            objectName: "previewImage"
            anchors.fill: parent
            image: preview.player.inputEdited.isNull ? preview.player.inputOriginalImage
                                                     : preview.player.inputEdited
            imageFeed: preview.player.inputEditedFeed
            resizeMode: 1
        }
        BufferImage {
            objectName: "previewDetail"
            visible: detail.detailShown
            x: detail.detailRect.x
            y: detail.detailRect.y
            width: detail.detailRect.width
            height: detail.detailRect.height
            buffer: detail.detailBuffer
            fillMode: BufferImage.Stretch
        }
    }

    MaskLayerView {
        objectName: "previewMaskOverlay"
        anchors.centerIn: parent
        width: Math.min(preview.width, sizingModel.convertedSize.width)
        height: Math.min(preview.height, sizingModel.convertedSize.height)
        maskLayers: preview.maskLayers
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
}
