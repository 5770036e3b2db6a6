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
        // All fourteen tiles stay made, so each can be found and shown.
        cacheBuffer: 14 * 140
        model: root.panelModel.tiles
        function selectedIndex() {
            const tiles = root.panelModel.tiles
            for (let i = 0; i < tiles.length; ++i)
                if (tiles[i].selected)
                    return i
            return -1
        }
        // The chosen tile scrolls into view: at once when the panel appears,
        // animated when the choice changes.
        NumberAnimation { id: scrollAnimation; target: strip; property: "contentX"; duration: 500; easing.type: Easing.OutCubic }
        function showSelected(animated) {
            const index = selectedIndex()
            if (index < 0)
                return
            const from = contentX
            positionViewAtIndex(index, ListView.Contain)
            if (!animated)
                return
            const to = contentX
            contentX = from
            scrollAnimation.to = to
            scrollAnimation.restart()
        }
        // After the layout settles; a timer of the strip, not Qt.callLater, so
        // a strip destroyed meanwhile (its panel rebuilt) never runs it.
        Timer {
            id: showLater
            property bool animated: false
            interval: 0
            onTriggered: strip.showSelected(animated)
        }
        Component.onCompleted: { showLater.animated = false; showLater.restart() }
        Connections {
            target: root.panelModel
            function onSelectionChanged() { showLater.animated = true; showLater.restart() }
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
