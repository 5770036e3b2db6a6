import QtQuick
import Velisto.UI
import Velisto.TuCommon
import Velisto.MaskUI
import Velisto.FilterControls
import Velisto.FilterPanel
import Velisto.EditorControls
import Velisto.CompactEditor
import Velisto.VideoDetails

// The classic editor's tool area, its height set by the screen's model:
// the filter list (kept in the tree, faded out outside `regular`) or the
// classic panel, the presets section in `filters`, the mask menu in
// `masks`, nothing in `fullscreen`; disabled while the medium loads. The
// drag handle sits on its top edge in `regular` and `masks`.
Item {
    id: area
    required property ClassicEditorSession session
    required property ClassicEditorModel model
    readonly property int layout: model.layoutState
    readonly property real pad: 8
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): a
    // layout change then gives the new height at once and fades the area in.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    objectName: "classicToolArea"
    height: model.toolAreaHeight
    clip: true

    Behavior on height { enabled: !area.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.Linear } }
    NumberAnimation on opacity { id: layoutFade; running: false; from: 0; to: 1; duration: 300 }
    onLayoutChanged: if (reduceMotion) layoutFade.restart()

    Item {
        objectName: "classicFilterArea"
        anchors.fill: parent
        enabled: area.model.ready

        // The grading pipeline's list, over the panel background.
        Item {
            anchors.fill: parent
            visible: area.session.usesGradingPipeline
            opacity: area.layout === 2 ? 0 : 1

            Item {
                anchors.fill: parent
                Rectangle {
                    objectName: "classicPanelBackground"
                    anchors.fill: parent
                    anchors.bottomMargin: -32
                    radius: 32
                    color: Qt.rgba(0.11, 0.11, 0.12, 0.9)
                    border.color: Qt.rgba(1, 1, 1, 0.2)
                    border.width: 1
                }
            }
            // Kept in the tree with its scroll position in every layout.
            EditorPanelClip {
                anchors { fill: parent; margins: area.pad }
                opacity: area.layout === 0 ? 1 : 0
                enabled: area.layout === 0
                Loader {
                    objectName: "classicFilterListLoader"
                    anchors.fill: parent
                    active: area.session.filterList !== null
                    sourceComponent: LongFilterListView { listModel: area.session.filterList }
                }
            }
        }

        // The classic pipeline's panel, shown in every layout.
        Loader {
            objectName: "classicFiltersPanelLoader"
            anchors.fill: parent
            active: area.session.filtersPanel !== null
            sourceComponent: FiltersView { model: area.session.filtersPanel }
        }
    }

    // ---- Presets (filters) ---------------------------------------------------
    // The compact editor's presets section, shared: it prepares the grid's
    // model when it first comes on screen and turns mask changes into undo
    // steps while shown.
    Loader {
        objectName: "classicPresetsSection"
        anchors.fill: parent
        active: area.layout === 1
        sourceComponent: EditorPanelClip {
            EditorPresetsSection {
                anchors.fill: parent
                section: area.session.presets
                pad: area.pad
            }
        }
    }

    // ---- Masks --------------------------------------------------------------
    Loader {
        objectName: "classicMasksOverlay"
        anchors.fill: parent
        active: area.layout === 3
        enabled: area.model.ready
        sourceComponent: EditorPanelClip {
            id: masksContent
            objectName: "classicMasksContent"
            // It comes in from the bottom edge; with reduced motion it fades in.
            transform: Translate { id: masksRise; objectName: "classicMasksRise" }
            Component.onCompleted: masksEntry.start()
            ParallelAnimation {
                id: masksEntry
                NumberAnimation {
                    target: masksRise; property: "y"; from: area.reduceMotion ? 0 : area.height; to: 0
                    duration: area.reduceMotion ? 0 : 300; easing.type: Easing.OutCubic
                }
                NumberAnimation {
                    target: masksContent; property: "opacity"; from: area.reduceMotion ? 0 : 1; to: 1
                    duration: area.reduceMotion ? 300 : 0
                }
            }
            GlassPanelBackground { anchors.fill: parent }
            SelectMaskMenuView {
                objectName: "classicMaskMenu"
                anchors.fill: parent
                viewModel: area.session.maskMenu
            }
        }
    }

    // ---- Drag handle --------------------------------------------------------
    Item {
        objectName: "classicDragHandle"
        anchors { left: parent.left; right: parent.right; top: parent.top; topMargin: -1.5 }
        height: 45
        opacity: area.model.handleVisible ? 1 : 0
        enabled: area.model.handleVisible

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            y: 6
            width: 35
            height: 3
            radius: 3
            color: "white"
        }
        // The touch area moves with the tool area's top edge, so the drag is
        // measured in the window, not in the handle's own coordinates (they
        // would run back as it moves). It keeps its press from the filter
        // list underneath, but passes a click on to what lies below it: the
        // mask menu's header buttons sit under its lower part.
        MouseArea {
            id: touch
            objectName: "classicDragHandleTouch"
            anchors.fill: parent
            preventStealing: true
            propagateComposedEvents: true
            property real pressY: 0
            property bool dragging: false
            // Whether this press became a drag; only a press that did not is
            // passed on as a click.
            property bool dragged: false
            function windowY(mouse) { return touch.mapToItem(null, mouse.x, mouse.y).y }
            onPressed: mouse => { pressY = windowY(mouse); dragging = false; dragged = false }
            onPositionChanged: mouse => {
                const translation = windowY(mouse) - pressY
                if (!dragging && Math.abs(translation) >= 10) {
                    dragging = true
                    dragged = true
                    area.model.handleDragBegan()
                }
                if (dragging)
                    area.model.handleDragChanged(translation)
            }
            onReleased: if (dragging) { dragging = false; area.model.handleDragEnded() }
            onCanceled: if (dragging) { dragging = false; area.model.handleDragEnded() }
            onClicked: mouse => mouse.accepted = dragged
            onDoubleClicked: area.model.handleDoubleTapped()
        }
    }
}
