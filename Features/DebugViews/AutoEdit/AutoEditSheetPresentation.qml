import QtQuick
import Velisto.UI
import Velisto.DebugViews

// The auto edit sheet as an editor's host presents it: 640 points high or
// large, with the drag indicator; a swipe down asks the presenter to close.
BottomSheet {
    id: presentation
    required property AutoEditSheetPresenter presenter

    objectName: "autoEditSheetPresentation"
    presented: presenter.presented
    detents: [640, 1.0]
    showsGrabber: true
    onDismissRequested: presenter.dismiss()

    // Each presentation brings a new sheet; the repeater makes its view
    // afresh, so it appears (and builds its grid) again.
    Item {
        id: holder
        anchors.fill: parent
        Repeater {
            model: presentation.presenter.sheet ? [presentation.presenter.sheet] : []
            AutoEditSheet {
                required property var modelData
                width: holder.width
                height: holder.height
                viewModel: modelData
            }
        }
    }
}
