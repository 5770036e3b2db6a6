import QtQuick
import Velisto.UI
import Velisto.Shell
import Velisto.Telemetry
import Velisto.Dashboard
import Velisto.Luts

// The window's root: exactly one of the two dashboards, rebuilt when the
// route changes (the view model closes open popups first), the settings
// sheet both of them open, and the change log presented once at launch
// when its version changed.
Rectangle {
    id: routerView
    required property DashboardRouterViewModel router
    required property SettingsViewModel settings
    required property DeviceTraits deviceTraits
    required property TelemetryObject telemetry
    required property MainDashboardModel dashboard
    required property ThumbnailPickerModel thumbnailPicker
    property TipsStore tips: null

    objectName: "dashboardRouter"
    color: "black"

    Component {
        id: newDashboard
        MainDashboard {
            objectName: "newDashboard"
            dashboard: routerView.dashboard
            deviceTraits: routerView.deviceTraits
            telemetry: routerView.telemetry
            tips: routerView.tips
            onSettingsRequested: source => routerView.openSettings(source)
            Component.onCompleted: routerView.router.dashboardAppeared()
        }
    }
    Component {
        id: classicDashboard
        ClassicDashboard {
            objectName: "classicDashboard"
            dashboard: routerView.dashboard
            deviceTraits: routerView.deviceTraits
            telemetry: routerView.telemetry
            tips: routerView.tips
            thumbnailPicker: routerView.thumbnailPicker
            onSettingsRequested: source => routerView.openSettings(source)
            Component.onCompleted: routerView.router.dashboardAppeared()
        }
    }
    Loader {
        id: dashboard
        anchors.fill: parent
        // The generation makes every swap build a new dashboard.
        readonly property int generation: routerView.router.dashboardGeneration
        function chosen() {
            return routerView.router.showingNewDashboard ? newDashboard : classicDashboard
        }
        onGenerationChanged: {
            sourceComponent = null
            sourceComponent = chosen()
        }
        sourceComponent: chosen()
    }
    // A dashboard that cannot be built leaves an empty page, never a crash.
    Rectangle {
        anchors.fill: parent
        visible: dashboard.status === Loader.Error
        color: "black"
    }

    // The settings sheet both dashboards open. It zooms out of the button
    // that opened it (none: it comes up from below) and back into it, and
    // goes only through its Done button or Escape, never a swipe.
    property rect settingsSource: Qt.rect(0, 0, 0, 0)
    function openSettings(source) {
        settingsSource = source ? source.mapToItem(null, 0, 0, source.width, source.height)
                                : Qt.rect(0, 0, 0, 0)
        routerView.settings.present()
    }
    BottomSheet {
        objectName: "settingsSheet"
        presented: routerView.settings.presented
        detents: routerView.deviceTraits.isPad ? [1.0] : [0.8, 1.0]
        showsGrabber: true
        interactiveDismissDisabled: true
        closesOnEscape: true
        zoomSource: routerView.settingsSource
        reduceMotion: routerView.deviceTraits.reduceMotion
        onDismissRequested: routerView.settings.dismiss()
        SettingsView {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            viewModel: routerView.settings
            telemetry: routerView.telemetry
            thumbnailPicker: routerView.thumbnailPicker
        }
    }

    BottomSheet {
        objectName: "launchChangeLogSheet"
        presented: routerView.router.changeLogPresented
        detents: [1.0]
        onDismissRequested: routerView.router.closeChangeLog()
        ChangeLogView {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            model: routerView.settings.changeLog
            telemetry: routerView.telemetry
            showsReviewButton: routerView.router.changeLogShowsReviewButton
            onCloseRequested: routerView.router.closeChangeLog()
        }
    }

    // The settings sheet going, or the app coming back, brings the
    // dashboard on screen again.
    Connections {
        target: routerView.settings
        function onPresentedChanged() {
            if (!routerView.settings.presented)
                routerView.dashboard.appeared()
        }
    }
    // The first activation is the launch, which the dashboard handles itself.
    property bool leftTheApp: false
    Connections {
        target: Qt.application
        function onStateChanged() {
            if (Qt.application.state !== Qt.ApplicationActive) {
                routerView.leftTheApp = true
            } else if (routerView.leftTheApp) {
                routerView.leftTheApp = false
                routerView.dashboard.appeared()
            }
        }
    }

    ErrorAlert {
        objectName: "launchErrorAlert"
        model: routerView.router.launchAlert
    }

    Component.onCompleted: routerView.router.appeared()
}
