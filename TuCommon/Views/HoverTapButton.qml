import QtQuick
import QtQuick.Controls

// A button without chrome whose label shrinks to 97 % while pressed and that
// shows `hoverOverlay` over the label while a pointer hovers (by default a
// 20 % black rounded wash reaching 2 points past the label).
AbstractButton {
    id: button
    property Component hoverOverlay: defaultOverlay
    hoverEnabled: true

    scale: pressed ? 0.97 : 1.0

    Loader {
        anchors.fill: parent
        anchors.margins: -2
        active: button.hovered
        sourceComponent: button.hoverOverlay
        z: 1
    }
    Component {
        id: defaultOverlay
        Rectangle { color: "#33000000"; radius: 4 }
    }
}
