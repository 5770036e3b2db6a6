import QtQuick
import Velisto.UI

// The tappable tile of a sheet's action rows: `color` at 15 % behind the
// content (22 points of padding) with corners of 16, a 2-point outline in
// `color` with corners of 8. No pressed highlight; `clicked` runs once per tap.
//
//     ContentItem { color: Theme.accent; onClicked: viewModel.exportVideo()
//         Row { spacing: 20; Icon { name: "film" } Label { text: qsTr("Export Video") } } }
Item {
    id: tile
    property color color: Theme.accent
    default property alias content: holder.data

    signal clicked()

    implicitWidth: holder.childrenRect.width + 44
    implicitHeight: holder.childrenRect.height + 44

    // The wash, in the sheet's radius-16 clip.
    Rectangle {
        anchors.fill: parent
        radius: 16
        color: Qt.rgba(tile.color.r, tile.color.g, tile.color.b, 0.15)
        antialiasing: true
    }
    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: 22
    }
    ConcentricOrRectShape {
        objectName: "contentItemOutline"
        // Inset by half the line: the shape draws into its own bounds.
        anchors.fill: parent
        anchors.margins: 1
        radius: 8
        strokeColor: tile.color
        strokeWidth: 2
    }
    TapHandler {
        onTapped: tile.clicked()
    }
}
