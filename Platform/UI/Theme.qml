pragma Singleton
import QtQuick

// The dark appearance's colours and metrics for our own items (Controls take
// theirs from the application palette set in C++).
QtObject {
    readonly property color background: "#000000"
    readonly property color surface: "#1c1c1e"
    readonly property color raisedSurface: "#2c2c2e"
    readonly property color separator: "#38383a"
    readonly property color text: "#ffffff"
    readonly property color secondaryText: "#98989f"
    readonly property color accent: "#0a84ff"
    readonly property color destructive: "#ff453a"
    readonly property color dim: "#99000000"

    // The editor's shared colours.
    readonly property color editorAccentColor: Qt.rgba(61 / 255, 172 / 255, 247 / 255, 1)
    readonly property color editorWhiteColor: Qt.rgba(1, 1, 1, 1)
    readonly property color editorNearBlackColor: Qt.rgba(0.0319129489, 0.0319129489, 0.0319129489, 1)
    // The standard named colours the editor's tracks and swatches use.
    readonly property color red: "#ff3b30"
    readonly property color orange: "#ff9500"
    readonly property color yellow: "#ffcc00"
    readonly property color green: "#34c759"
    readonly property color cyan: "#32ade6"
    readonly property color blue: "#007aff"
    readonly property color purple: "#af52de"
    readonly property color pink: "#ff2d55"
    readonly property color grey: "#8e8e93"

    readonly property real sheetCornerRadius: 16
    readonly property real cornerRadius: 10
    readonly property real spacing: 8
    readonly property real padding: 16
    readonly property int headlinePixelSize: 17
    readonly property int bodyPixelSize: 15
    readonly property int captionPixelSize: 12
}
