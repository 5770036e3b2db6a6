import QtQuick
import Velisto.UI
import Velisto.Export

// An editor's media export sheet: the image sheet for a photo, the video
// sheet for a video, each over the model `exports` made when it opened. The
// presenting screen binds `presented` and clears it on `dismissRequested`.
Item {
    id: view
    required property MediaExportSheets exports
    property bool presented: false
    // Pad or phone sizes; none counts as a phone.
    property DeviceTraits deviceTraits: null
    signal dismissRequested()

    Loader {
        active: view.exports !== null && view.exports.image !== null
        sourceComponent: ExportImageView {
            model: view.exports.image
            deviceTraits: view.deviceTraits
            presented: view.presented
            onDismissRequested: view.dismissRequested()
        }
    }

    Loader {
        active: view.exports !== null && view.exports.video !== null
        sourceComponent: ExportAVideoView {
            model: view.exports.video
            deviceTraits: view.deviceTraits
            presented: view.presented
            onDismissRequested: view.dismissRequested()
            // The player pauses when the sheet appears.
            onOpened: view.exports.videoSheetAppeared()
        }
    }
}
