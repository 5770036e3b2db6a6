import QtQuick
import Velisto.UI

// The panel behind a menu's items, drawn by the app rather than the style,
// whose shadowed panel does not draw without a GPU:
//     Menu { background: MenuBackground {} }
Rectangle {
    implicitWidth: 220
    radius: 12
    color: Theme.raisedSurface
    border.color: Qt.rgba(1, 1, 1, 0.08)
}
