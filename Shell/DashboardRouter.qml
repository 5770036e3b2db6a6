import QtQuick
import Velisto.UI
import Velisto.Shell
import Velisto.Telemetry

// The window's root: exactly one of the two dashboards, rebuilt when the
// route changes (the view model closes open popups first), and the change
// log presented once at launch when its version changed.
Rectangle {
    id: routerView
    required property DashboardRouterViewModel router
    required property SettingsViewModel settings
    required property DeviceTraits deviceTraits
    required property TelemetryObject telemetry

    objectName: "dashboardRouter"
    color: "black"

    Component {
        id: newDashboard
        PlaceholderDashboard {
            objectName: "newDashboard"
            title: qsTr("Projects")
            router: routerView.router
            settings: routerView.settings
            deviceTraits: routerView.deviceTraits
            telemetry: routerView.telemetry
        }
    }
    Component {
        id: classicDashboard
        PlaceholderDashboard {
            objectName: "classicDashboard"
            title: qsTr("Velisto")
            router: routerView.router
            settings: routerView.settings
            deviceTraits: routerView.deviceTraits
            telemetry: routerView.telemetry
        }
    }

    Loader {
        id: dashboard
        anchors.fill: parent
        // The generation makes every swap build a new dashboard.
        readonly property int generation: routerView.router.dashboardGeneration
        onGenerationChanged: {
            sourceComponent = null
            sourceComponent = routerView.router.showingNewDashboard ? newDashboard : classicDashboard
        }
        sourceComponent: routerView.router.showingNewDashboard ? newDashboard : classicDashboard
    }
    // A dashboard that cannot be built leaves an empty page, never a crash.
    Rectangle {
        anchors.fill: parent
        visible: dashboard.status === Loader.Error
        color: "black"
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

    Component.onCompleted: routerView.router.appeared()
}
