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

    readonly property real sheetCornerRadius: 16
    readonly property real cornerRadius: 10
    readonly property real spacing: 8
    readonly property real padding: 16
    readonly property int headlinePixelSize: 17
    readonly property int bodyPixelSize: 15
    readonly property int captionPixelSize: 12
}
