import QtQuick
import Velisto.UI
import Velisto.Shell
import Velisto.Telemetry
import Velisto.Dashboard
import Velisto.Luts

// The app window with the dashboard router as its root screen.
AppWindow {
    id: window
    required property DashboardRouterViewModel router
    required property SettingsViewModel settings
    required property TelemetryObject telemetry
    required property ReviewPrompt reviewPrompt
    // The app's one tips store, for the editor screens.
    required property TipsStore tips

    visible: true

    // The prompt that asks for photo library access, and the app's access
    // page (the stand-in of its page in the system settings); the shell
    // passes both in.
    property PhotoAuthorizationPromptModel photoAuthorizationPrompt: null
    property PhotoAppAccessModel photoAppAccess: null
    // The home screens' state.
    required property MainDashboardModel dashboard
    required property ThumbnailPickerModel thumbnailPicker

    DashboardRouter {
        anchors.fill: parent
        router: window.router
        settings: window.settings
        deviceTraits: window.deviceTraits
        telemetry: window.telemetry
        dashboard: window.dashboard
        thumbnailPicker: window.thumbnailPicker
        tips: window.tips
    }

    // Files dropped on the window are imported as the Files choice imports them.
    MediaDropArea {
        anchors.fill: parent
        dashboard: window.dashboard
    }
    // The close button leaves an open editor through its own exit, then quits.
    EditorExitOnClose {
        window: window
        dashboard: window.dashboard
    }
    // Ctrl+Q is the close button: the same question with unsaved edits,
    // and at once without.
    Shortcut {
        objectName: "quitShortcut"
        sequence: "Ctrl+Q"
        context: Qt.ApplicationShortcut
        onActivated: window.close()
    }

    ReviewPromptDialog {
        prompt: window.reviewPrompt
    }
    Loader {
        active: window.photoAuthorizationPrompt !== null
        sourceComponent: PhotoAuthorizationPrompt { model: window.photoAuthorizationPrompt }
    }
    Loader {
        active: window.photoAppAccess !== null
        sourceComponent: PhotoAppAccessDialog { model: window.photoAppAccess }
    }
}
