import QtQuick
import QtQuick.Window
import Velisto.Dashboard

// The window's close button is an exit: an open editor leaves first as its
// own back would (asking whether to keep unsaved edits and saving when
// told), and the app quits once the editor has gone. Cancelled, or with a
// failed save, the app stays. Without an editor the window closes at once.
QtObject {
    id: guard
    required property Window window
    required property MainDashboardModel dashboard
    property bool quitsWhenEditorCloses: false

    readonly property Connections closing: Connections {
        target: guard.window
        function onClosing(close) {
            const dashboard = guard.dashboard
            if (!dashboard || !dashboard.editorPresented || !dashboard.editorHost)
                return
            close.accepted = false
            guard.quitsWhenEditorCloses = true
            dashboard.editorHost.requestExit()
        }
    }
    readonly property Connections editor: Connections {
        target: guard.dashboard
        function onEditorChanged() {
            if (guard.quitsWhenEditorCloses && !guard.dashboard.editorPresented)
                Qt.quit()
        }
    }
    readonly property Connections declined: Connections {
        target: guard.dashboard ? guard.dashboard.editorHost : null
        function onExitDeclined() { guard.quitsWhenEditorCloses = false }
    }
}
