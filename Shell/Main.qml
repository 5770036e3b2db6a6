import QtQuick
import Velisto.UI
import Velisto.Shell
import Velisto.Telemetry

// The app window with the dashboard router as its root screen.
AppWindow {
    id: window
    required property DashboardRouterViewModel router
    required property SettingsViewModel settings
    required property TelemetryObject telemetry
    required property ReviewPrompt reviewPrompt

    visible: true

    DashboardRouter {
        anchors.fill: parent
        router: window.router
        settings: window.settings
        deviceTraits: window.deviceTraits
        telemetry: window.telemetry
    }

    ReviewPromptDialog {
        prompt: window.reviewPrompt
    }
}
