import QtQuick
import Velisto.UI
import Velisto.Shell

// The app window with the dashboard router as its root screen.
AppWindow {
    id: window
    required property DashboardRouterViewModel router
    required property SettingsViewModel settings

    visible: true

    DashboardRouter {
        anchors.fill: parent
        router: window.router
        settings: window.settings
        deviceTraits: window.deviceTraits
    }
}
