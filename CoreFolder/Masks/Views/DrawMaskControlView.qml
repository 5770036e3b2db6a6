import QtQuick
import Velisto.UI
import Velisto.Masks

// The on-canvas control of a drawn mask: the strokes painted so far, over a
// touch surface that paints with one finger. The item is sized to the image
// as shown (zoom included); the strokes are shown only for a fully visible
// mask, while drawing works whatever the visibility.
Item {
    id: control
    required property DrawMaskControlViewModel viewModel

    Component.onCompleted: viewModel.appear()
    // The owner may drop the view model first.
    Component.onDestruction: if (viewModel) viewModel.disappear()

    BufferImage {
        objectName: "drawMaskStrokes"
        anchors.fill: parent
        visible: control.viewModel.showsStrokes
        // Over the photo the painted mask shows at half strength.
        opacity: control.viewModel.isPhotoSurface ? 0.5 : 1
        buffer: control.viewModel.strokes
        fillMode: BufferImage.PreserveAspectFit
    }

    TouchTrackingView {
        objectName: "drawMaskTouchSurface"
        anchors.fill: parent
        // The photo surface's overlay routes the touches itself.
        visible: !control.viewModel.isPhotoSurface
        onTouchBegan: point => control.viewModel.touchBegan(point.x, point.y)
        onTouchMoved: point => control.viewModel.touchMoved(point.x, point.y)
        onTouchEnded: control.viewModel.touchEnded()
        onBoundsChanged: size => control.viewModel.boundsChanged(size.width, size.height)
    }
}
