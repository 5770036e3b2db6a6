import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Luts
import Velisto.Telemetry
import Velisto.LUTGallery

// What the gallery presents from its model's fields: the rename alert, the
// delete confirmation, the sync review sheet and the removal confirmation.
// Each shows while its field is set; a dismissal clears the field.
Item {
    id: interactions
    required property LUTGalleryV2ViewModel viewModel
    property TelemetryObject telemetry: null
    anchors.fill: parent

    LutNameDialog {
        presented: interactions.viewModel.renamePresented
        text: interactions.viewModel.renameText
        confirmTitle: qsTr("Save")
        onTextEdited: text => interactions.viewModel.renameText = text
        onConfirmed: interactions.viewModel.commitRename()
        onCancelled: interactions.viewModel.cancelRename()
    }

    Loader {
        active: interactions.viewModel.deleteDialog !== null
        sourceComponent: ConfirmationDialog {
            objectName: "lutDeleteDialog"
            model: interactions.viewModel.deleteDialog
        }
    }

    BottomSheet {
        id: reviewSheet
        objectName: "syncReviewSheet"
        presented: interactions.viewModel.syncReview.presented
        detents: [1.0]
        onDismissRequested: interactions.viewModel.syncReview.cancel()
        Loader {
            anchors.fill: parent
            active: reviewSheet.presented
            sourceComponent: LinkedLutSyncReviewView {
                review: interactions.viewModel.syncReview
                telemetry: interactions.telemetry
            }
        }
    }

    Loader {
        active: interactions.viewModel.removalDialog !== null
        sourceComponent: ConfirmationDialog {
            objectName: "linkedFolderRemovalDialog"
            model: interactions.viewModel.removalDialog
        }
    }
}
