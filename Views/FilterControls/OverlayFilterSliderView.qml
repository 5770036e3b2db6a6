import QtQuick
import QtQuick.Controls
import Velisto.UI

// The texture panel: a sideways strip of texture tiles, the chosen one
// ringed; while one is chosen, its intensity row.
Column {
    id: root
    required property var panelModel

    objectName: "OverlayFilterSliderView"
    width: parent ? parent.width : implicitWidth
    spacing: 8

    ListView {
        id: strip
        objectName: "textureStrip"
        width: root.width
        height: 130 + 24
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.panelModel.tiles
        highlightMoveDuration: 500
        currentIndex: {
            const tiles = root.panelModel.tiles
            for (let i = 0; i < tiles.length; ++i)
                if (tiles[i].selected)
                    return i
            return -1
        }
        delegate: Column {
            required property var modelData
            objectName: "texture-" + modelData.id
            width: 130
            spacing: 4
            Rectangle {
                width: 130; height: 130
                radius: 8
                color: Theme.raisedSurface
                border.width: 4
                border.color: modelData.selected ? Theme.accent : "transparent"
                clip: true
                Image {
                    anchors.fill: parent
                    anchors.margins: 4
                    source: modelData.thumbnail
                    sourceSize: Qt.size(130, 130)
                    asynchronous: true
                    cache: true
                    fillMode: Image.Stretch
                }
                TapHandler { onTapped: root.panelModel.toggleTexture(modelData.id) }
            }
            Label {
                width: 130
                text: modelData.title
                color: "white"
                font.pixelSize: Theme.captionPixelSize
                font.weight: modelData.selected ? Font.Bold : Font.DemiBold
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }
    }

    Loader {
        width: root.width
        active: root.panelModel.showsIntensity
        sourceComponent: AdjustControlItemView { model: root.panelModel.intensityRow }
    }
}
