import QtQuick
import Velisto.UI

// The layered glass behind the editor's panels: a dim, a dark panel
// gradient with rounded bottom corners, and a faint diagonal sheen. With a
// `radius` every layer has all four corners rounded by it instead.
Item {
    id: glass
    property real radius: 0
    // The gradient's bottom corners, and how far its top lies above the panel.
    readonly property real gradientRadius: radius > 0 ? radius : 20
    readonly property real gradientLift: radius > 0 ? 0 : 20

    Rectangle { anchors.fill: parent; radius: glass.radius; color: Qt.rgba(0, 0, 0, 0.3) }
    Item {
        anchors.fill: parent
        clip: true
        // Rounded bottom corners only: the top of a taller rounded rectangle is cut off.
        Rectangle {
            width: parent.width
            height: parent.height + glass.gradientLift
            y: -glass.gradientLift
            radius: glass.gradientRadius
            gradient: Gradient {
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: glass.gradientLift / (parent.height + glass.gradientLift) + (1 - glass.gradientLift / (parent.height + glass.gradientLift)) / 3
                               color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.1) }
                GradientStop { position: glass.gradientLift / (parent.height + glass.gradientLift) + 2 * (1 - glass.gradientLift / (parent.height + glass.gradientLift)) / 3
                               color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.2) }
                GradientStop { position: 1
                               color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.6) }
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: glass.radius
        opacity: 0.02
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.3) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0) }
        }
    }
}
