import QtQuick
import Velisto.UI

// The fading backdrop behind the editor's panels: dark panel colour fading
// from the top, over an accent-tinted wash, its corners rounded by `radius`.
Item {
    id: fade
    property real radius: 0

    Rectangle {
        anchors.fill: parent
        radius: fade.radius
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.3) }
            GradientStop { position: 0.2; color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.5) }
            GradientStop { position: 0.5; color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.1) }
            GradientStop { position: 1; color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.1) }
        }
    }
    Item {
        anchors.fill: parent
        opacity: 0.7
        Rectangle {
            anchors.fill: parent
            radius: fade.radius
            color: Qt.rgba(Theme.appAccentColor.r, Theme.appAccentColor.g, Theme.appAccentColor.b, 0.09)
        }
        Rectangle {
            anchors.fill: parent
            radius: fade.radius
            color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.1)
        }
    }
}
