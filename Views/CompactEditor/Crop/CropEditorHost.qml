import QtQuick
import Velisto.UI
import Velisto.TuCommon
import Velisto.CropEditing

// The crop editor of the open edit in a sheet at the large detent, while
// the presenter has one to show. A swipe down on the grabber (or Escape)
// lets it go as the editor's cancel does: nothing is written.
BottomSheet {
    id: sheet
    required property CropEditorPresenter presenter

    objectName: "cropEditorSheet"
    detents: [1.0]
    presented: presenter.presented
    onDismissRequested: presenter.dismiss()

    contentItem: Loader {
        objectName: "cropEditorLoader"
        active: sheet.presenter.editor !== null
        sourceComponent: CropEditorView { viewModel: sheet.presenter.editor }
    }
}
