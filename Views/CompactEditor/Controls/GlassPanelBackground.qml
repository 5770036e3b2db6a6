import QtQuick
import Velisto.UI

// The layered glass behind the editor's panels: a dim, a dark panel
// gradient with rounded bottom corners, and a faint diagonal sheen.
Item {
    Rectangle { anchors.fill: parent; color: Qt.rgba(0, 0, 0, 0.3) }
    Item {
        anchors.fill: parent
        clip: true
        // Rounded bottom corners only: the top of a taller rounded rectangle is cut off.
        Rectangle {
            width: parent.width
            height: parent.height + 20
            y: -20
            radius: 20
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 20 / (parent.height + 20) + (1 - 20 / (parent.height + 20)) / 3
                               color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.1) }
                GradientStop { position: 20 / (parent.height + 20) + 2 * (1 - 20 / (parent.height + 20)) / 3
                               color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.2) }
                GradientStop { position: 1
                               color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.6) }
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        opacity: 0.02
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.3) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
}
