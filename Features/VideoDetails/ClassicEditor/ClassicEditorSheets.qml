import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Preview
import Velisto.CropEditing
import Velisto.Export
import Velisto.Luts
import Velisto.VideoDetails

// What hangs off the classic editor screen: the keep-your-edits dialog,
// the export sheets (image, video, LUT), the crop editor and the
// full-screen player, each bound to the screen's state.
Item {
    id: sheets
    required property ClassicEditorSession session
    required property ClassicEditorModel model

    ConfirmationDialog { model: sheets.model.backConfirmation }

    CropEditorHost { presenter: sheets.session.crop }

    // ---- Image or video export ------------------------------------------------
    MediaExportSheetsView {
        exports: sheets.session.mediaExport
        presented: sheets.model.exportSheet === "exportMedia"
        onDismissRequested: sheets.model.dismissExportSheet()
    }

    // ---- LUT export -------------------------------------------------------------
    Loader {
        active: sheets.session.exportLut !== null
        sourceComponent: ExportLutPreview {
            viewModel: sheets.session.exportLut
            presented: sheets.model.exportSheet === "exportLUT"
            onCloseRequested: sheets.model.dismissExportSheet()
        }
    }

    // ---- Full-screen player -------------------------------------------------------
    Component {
        id: fullScreenVideo
        FullScreenCover {
            id: cover
            objectName: "classicFullScreenVideo"
            interactiveDismissDisabled: false
            onDismissRequested: presented = false
            background: Rectangle { color: "black" }
            Item {
                anchors.fill: parent
                LutVideoPreviewView {
                    objectName: "classicFullScreenVideoSurface"
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: controls.top; margins: 8 }
                    videoPlayer: sheets.session.preview.videoPlayer
                }
                InlineVideoPlayerControlsView {
                    id: controls
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
                    player: sheets.session.preview
                }
                AbstractButton {
                    objectName: "classicFullScreenVideoClose"
                    anchors { right: parent.right; top: parent.top; margins: 16 }
                    width: 36; height: 36
                    onClicked: cover.dismissRequested()
                    background: Rectangle { radius: 18; color: Qt.rgba(0, 0, 0, 0.5) }
                    contentItem: Icon { name: "xmark"; size: 16; color: "white" }
                }
            }
        }
    }
    Connections {
        target: sheets.model
        function onPresentFullScreenVideoRequested() {
            // Presented over the editor through the window's stack; nothing
            // without a window that presents.
            const window = sheets.Window.window
            const stack = window ? window.presentationStack : null
            if (stack)
                stack.present(fullScreenVideo, {})
        }
    }
}
