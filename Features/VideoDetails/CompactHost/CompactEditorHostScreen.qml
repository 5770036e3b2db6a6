import QtQuick
import Velisto.UI
import Velisto.Projects
import Velisto.Export
import Velisto.DebugViews
import Velisto.CompactEditorHost

// The editor host page's compact slot: the compact editor screen, and the
// sheets it asks its host for, the image or video export sheet and the auto
// edit sheet. The page gives `host` and `tips` once the slot is loaded; both
// are handed on to the screen.
Item {
    id: root
    property EditorHost host: null
    property TipsStore tips: null
    // The screen the slot shows; it emits exportRequested and autoEditRequested.
    property Component editorScreen: linkedEditorScreen.status === Component.Ready ? linkedEditorScreen : null
    readonly property Component linkedEditorScreen:
        Qt.createComponent("qrc:/qt/qml/Velisto/CompactEditor/CompactEditorScreen.qml")
    readonly property CompactEditorHost session: session

    objectName: "compactEditorHostScreen"

    CompactEditorHost {
        id: session
        host: root.host
    }

    Loader {
        id: editor
        objectName: "compactEditorContent"
        anchors.fill: parent
        active: root.host !== null && root.editorScreen !== null
        sourceComponent: root.editorScreen
        onLoaded: {
            item.host = Qt.binding(() => root.host)
            if (item.hasOwnProperty("tips"))
                item.tips = Qt.binding(() => root.tips)
        }
    }

    Connections {
        target: editor.item
        ignoreUnknownSignals: true
        function onExportRequested() { session.presentExport() }
        function onAutoEditRequested() { session.presentAutoEdit() }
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
