import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Shell
import Velisto.Telemetry

// Stands in for a dashboard until the home screens arrive: its title and the
// Settings button. Each appearance asks the router for the tracking request.
Rectangle {
    id: dashboard
    required property DashboardRouterViewModel router
    required property SettingsViewModel settings
    required property DeviceTraits deviceTraits
    required property TelemetryObject telemetry
    property string title

    color: Theme.background

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing

        Text {
            objectName: "dashboardTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: dashboard.title
            color: Theme.text
            font.pixelSize: 34
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Colour grading for photos and videos")
            color: Theme.secondaryText
            font.pixelSize: Theme.bodyPixelSize
        }
    }

    Button {
        objectName: "dashboardSettingsButton"
        anchors { top: parent.top; right: parent.right; margins: Theme.padding }
        flat: true
        contentItem: Icon { name: "gearshape.fill"; size: 24; color: Theme.accent }
        Accessible.name: qsTr("Settings")
        onClicked: dashboard.settings.present()
    }

    BottomSheet {
        objectName: "settingsSheet"
        presented: dashboard.settings.presented
        detents: dashboard.deviceTraits.isPad ? [1.0] : [0.8, 1.0]
        showsGrabber: true
        onDismissRequested: dashboard.settings.dismiss()
        SettingsView {
            width: parent ? parent.width : 0
            height: parent ? parent.height : 0
            viewModel: dashboard.settings
            telemetry: dashboard.telemetry
        }
    }

    Component.onCompleted: router.dashboardAppeared()
}
