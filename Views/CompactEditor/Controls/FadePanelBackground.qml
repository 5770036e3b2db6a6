import QtQuick
import Velisto.UI

// The fading backdrop behind the editor's panels: dark panel colour fading
// from the top, over an accent-tinted wash.
Item {
    Rectangle {
        anchors.fill: parent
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
            color: Qt.rgba(Theme.appAccentColor.r, Theme.appAccentColor.g, Theme.appAccentColor.b, 0.09)
        }
        Rectangle {
            anchors.fill: parent
            color: Qt.rgba(Theme.panelDark.r, Theme.panelDark.g, Theme.panelDark.b, 0.1)
        }
    }
}
