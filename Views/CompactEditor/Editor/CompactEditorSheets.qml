import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.CropEditing
import Velisto.Luts
import Velisto.NewFeatures
import Velisto.FilterHelp
import Velisto.CompactEditor

// What the compact editor screen presents itself: the filter help over its
// own editor, the LUT export sheet, the crop editor and the what's-new
// sheet, each bound to the screen's state. (The keep-your-edits dialog is
// the navigation bar's; the export and auto edit sheets are the host's.)
Item {
    id: sheets
    required property CompactEditorSession session
    required property CompactEditorModel model

    // ---- Filter help ------------------------------------------------------------
    Loader {
        objectName: "compactFilterInfoSlot"
        active: sheets.session.filterInfo !== null
        sourceComponent: BottomSheet {
            objectName: "compactFilterInfoSheet"
            detents: [1.0]
            presented: sheets.model.isFilterInfoShown
            onDismissRequested: sheets.session.dismissFilterInfo()
            background: Rectangle { color: "black"; radius: Theme.sheetCornerRadius }
            FilterInfoScreen {
                anchors.fill: parent
                model: sheets.session.filterInfo
                telemetry: sheets.session.telemetry
                onDismissRequested: sheets.session.dismissFilterInfo()
            }
        }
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

    // ---- Crop -----------------------------------------------------------------------
    CropEditorHost { presenter: sheets.session.crop }

    // ---- What's new -----------------------------------------------------------------
    NewFeatureSheet {
        presented: sheets.model.showNewFeatureSheet
        viewModel: NewFeatureSheetViewModel {
            onDismissed: sheets.model.newFeatureSheetDismissed()
        }
    }
}
