import QtQuick
import Velisto.Luts

// The strip's rename alert: Cancel, and Rename (disabled while the name is
// only white space).
LutNameDialog {
    id: dialog
    required property LutGalleryViewModel viewModel

    presented: viewModel.showRenameAlert
    text: viewModel.renameText
    message: qsTr("Enter a new name for this LUT.")
    confirmTitle: qsTr("Rename")
    confirmEnabled: viewModel.renameText.trim().length > 0
    onTextEdited: text => viewModel.renameText = text
    onConfirmed: viewModel.performRename()
    onCancelled: viewModel.cancelRename()
}
