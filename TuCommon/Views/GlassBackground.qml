import QtQuick
import Velisto.UI

// The glass look of bars, chips and panels (the newest system's look on
// every system here): a translucent light wash with a faint rim, in a
// circle, capsule or rounded rectangle. `tint` colours the wash.
Rectangle {
    enum Shape { Circle, Capsule, Rounded }
    property int shape: GlassBackground.Rounded
    property real cornerRadius: 16
    property color tint: "transparent"

    radius: shape === GlassBackground.Rounded ? cornerRadius : Math.min(width, height) / 2
    color: tint.a > 0 ? Qt.rgba(tint.r, tint.g, tint.b, 0.35) : "#26ffffff"
    border.color: "#33ffffff"
    border.width: 1
    antialiasing: true
}
