import QtQuick
import Velisto.UI
import Velisto.TuCommon
import Velisto.CropEditing

// The crop editor of the open edit over the whole window, while the
// presenter has one to show.
FullScreenCover {
    id: cover
    required property CropEditorPresenter presenter

    objectName: "cropEditorCover"
    presented: presenter.presented
    onDismissRequested: presenter.dismiss()

    contentItem: Loader {
        objectName: "cropEditorLoader"
        active: cover.presenter.editor !== null
        sourceComponent: CropEditorView { viewModel: cover.presenter.editor }
    }
}
