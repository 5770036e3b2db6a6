import QtQuick
import Velisto.UI
import Velisto.Projects
import Velisto.Export
import Velisto.DebugViews
import Velisto.CompactEditor
import Velisto.CompactEditorHost

// The editor host page's compact slot: the compact editor screen, and the
// sheets it asks its host for, the image or video export sheet and the auto
// edit sheet. The page gives `host` and `tips` once the slot is loaded; both
// are handed on to the screen.
Item {
    id: root
    property EditorHost host: null
    property TipsStore tips: null
    readonly property CompactEditorHost session: session

    objectName: "compactEditorHostScreen"

    CompactEditorHost {
        id: session
        host: root.host
    }

    CompactEditorScreen {
        id: editor
        anchors.fill: parent
        host: root.host
        tips: root.tips
        onExportRequested: session.presentExport()
        onAutoEditRequested: session.presentAutoEdit()
    }

    MediaExportSheetsView {
        exports: session.mediaExport
        presented: session.exportPresented
        onDismissRequested: session.dismissExport()
    }

    Loader {
        active: session.autoEdit !== null
        sourceComponent: AutoEditSheetPresentation { presenter: session.autoEdit }
    }
}
