import QtQuick
import Velisto.Telemetry

// Records a screen view each time the screen holding it appears, that is,
// each time this element becomes visible in a window: a sheet opened twice
// records two. Put it anywhere inside the screen; it draws nothing.
//
//     LoggedAnalytics { telemetry: root.telemetry; screenName: "Settings" }
Item {
    id: logged

    required property TelemetryObject telemetry
    required property string screenName
    property string screenClass: "View"
    property var extraParameters: ({})

    // A screen shown before its telemetry object is handed to it appears,
    // for the record, when that object arrives.
    readonly property bool appeared: visible && Window.window !== null && telemetry !== null
    property bool recordedAppearance: false

    function update() {
        if (appeared && !recordedAppearance)
            telemetry.logScreenView(screenName, screenClass, extraParameters)
        recordedAppearance = appeared
    }

    width: 0
    height: 0
    onAppearedChanged: update()
    Component.onCompleted: update()
}
