import QtQuick
import Velisto.UI
import Velisto.Preview
import Velisto.EditorControls

// The grain chooser: a strip of texture cards, and the intensity row while
// a card is selected.
Column {
    id: root
    required property GrainFiltersModel model
    // The editor the rows edit; their editing-ended events carry it.
    property QtObject scope: null
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
    spacing: 8

    ListView {
        id: strip
        objectName: "grainStrip"
        width: root.width
        height: 130 + 4 + 18
        orientation: ListView.Horizontal
        spacing: 8
        model: root.model.cards
        // The scroll to a newly selected card: a spring of 0.5 s without bounce.
        NumberAnimation { id: scrollAnimation; target: strip; property: "contentX"; duration: 500; easing.type: Easing.OutCubic }
        delegate: Column {
            required property string modelData
            required property int index
            readonly property bool isSelected: modelData === root.model.selected
            objectName: "card_" + modelData
            width: 130
            spacing: 4
            Rectangle {
                width: 130; height: 130; radius: 8
                color: "#222"
                clip: true
                GpuImageViewView {
                    anchors.fill: parent
                    resizeMode: 0
                    image: root.model.image(modelData)
                }
                Rectangle {
                    anchors.fill: parent; radius: 8
                    color: "transparent"
                    border.width: 4
                    border.color: parent.parent.isSelected ? Theme.editorAccentColor : "transparent"
                }
            }
            Text {
                width: 130
                horizontalAlignment: Text.AlignHCenter
                text: root.model.title(modelData)
                color: "white"
                font.pixelSize: Theme.captionPixelSize
                font.weight: parent.isSelected ? Font.Bold : Font.DemiBold
                elide: Text.ElideRight
            }
            TapHandler { onTapped: root.model.tapCard(modelData) }
        }
    }
    SingleSlider {
        objectName: "grainIntensityRow"
        visible: root.model.selected !== ""
        width: root.width
        model: SingleSliderModel {
            scope: root.scope
            kind: "intensity"
            value: root.model.intensity
            onChange: v => root.model.setIntensity(v)
        }
    }

    Connections {
        target: root.model
        function onScrollRequested(card, animated) {
            const index = root.model.cards.indexOf(card)
            if (index < 0)
                return
            // With reduce motion the strip is at the card at once and fades in there.
            scrollAnimation.stop()
            const from = strip.contentX
            strip.positionViewAtIndex(index, ListView.Contain)
            const to = strip.contentX
            if (!animated || to === from)
                return
            if (root.reduceMotion) {
                arrival.restart()
                return
            }
            strip.contentX = from
            scrollAnimation.to = to
            scrollAnimation.restart()
        }
    }
    NumberAnimation { id: arrival; target: strip; property: "opacity"; from: 0; to: 1; duration: 300 }
    Component.onCompleted: root.model.appeared()
}
