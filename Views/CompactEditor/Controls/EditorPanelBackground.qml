import QtQuick

// The editor's panel background, behind the grouped and the classic filter
// panels: the fading backdrop, a faint white rim and a dark tint where the
// platform would blur what lies behind, all of it at 30 % opacity; corners
// rounded by `radius`.
Item {
    id: background
    property real radius: 0

    opacity: 0.3

    FadePanelBackground {
        anchors.fill: parent
        radius: background.radius
    }
    Rectangle {
        anchors.fill: parent
        radius: background.radius
        color: Qt.rgba(0, 0, 0, 0.2)
        border.color: Qt.rgba(1, 1, 1, 0.2)
        border.width: 1
    }
}
