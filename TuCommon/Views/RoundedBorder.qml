import QtQuick

// A rounded border drawn inside the edges of whatever it fills (anchors.fill
// the bordered view); pair it with `clip` and a matching radius on the view.
Rectangle {
    property real lineWidth: 1
    property color lineColor: "white"
    color: "transparent"
    border.width: lineWidth
    border.color: lineColor
    antialiasing: true
}
