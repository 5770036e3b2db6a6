import QtQuick
import Velisto.Scopes

// A chip that rests in one corner of the area it fills and can be dragged
// anywhere in it; on release it springs to the nearest corner, which it
// stores in "compactEditorHistogramDock" and reports through `dockChosen`
// (the owner binds `dock` to its state and writes the new corner back).
// The content (the histogram menu) keeps its taps: the drag starts only
// once the finger has moved past the drag threshold.
Item {
    id: root
    objectName: "draggableHistogramChip"

    // Window y of this area's top, and of what the bottom corners stay above.
    property real geoTop: 0
    property real anchorTop: 0
    property real bottomTrailingClearance: 0
    property string dock: "bottomTrailing"
    readonly property size chipSize: Qt.size(holder.width, holder.height)
    readonly property DraggableHistogramChipModel chipModel: chipModel
    default property alias content: holder.data

    signal dockChosen(string corner)

    DraggableHistogramChipModel {
        id: chipModel
        areaWidth: root.width
        areaHeight: root.height
        geoTop: root.geoTop
        chipWidth: holder.width
        chipHeight: holder.height
        anchorTop: root.anchorTop
        bottomTrailingClearance: root.bottomTrailingClearance
        dock: root.dock
        // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1):
        // the chip then fades in at its new place instead of gliding there.
        reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
        onDockChosen: corner => root.dockChosen(corner)
        onPlacedAtOnce: arrival.restart()
    }
    NumberAnimation { id: arrival; target: holder; property: "opacity"; from: 0; to: 1; duration: 300 }

    Item {
        id: holder
        objectName: "histogramChipHolder"
        x: chipModel.centerX - width / 2
        y: chipModel.centerY - height / 2
        width: childrenRect.width
        height: childrenRect.height

        // The pan, in window coordinates.
        DragHandler {
            id: drag
            target: null
            property point last
            onActiveChanged: {
                if (active) {
                    chipModel.touchDown(centroid.scenePressPosition)
                    last = centroid.scenePosition
                    chipModel.touchMoved(last)
                } else {
                    chipModel.touchUp(last)
                }
            }
            onCentroidChanged: {
                if (!active)
                    return
                last = centroid.scenePosition
                chipModel.touchMoved(last)
            }
            onCanceled: chipModel.touchCancelled()
        }
    }
}
