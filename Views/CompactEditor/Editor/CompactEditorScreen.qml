import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Preview
import Velisto.Masks
import Velisto.MaskUI
import Velisto.Scopes
import Velisto.Projects
import Velisto.CompactEditor

// The compact editing screen (the editor host's compact slot): the
// navigation bar, then one column of the preview (lifted above an open
// slider panel), the media strip of a batch and the video controls, and the
// bottom tool bar; the histogram chip floats over them. The host gives
// `host` and `tips` once the screen is loaded and answers the two intents
// (the export and auto edit sheets live above this module). An automatic
// run shows through the preview section (its caption and badge) while the
// controls hide. Every rule
// lives in the session's models; this file lays out, forwards taps and
// reports the frames it measures (window coordinates, written on change).
Item {
    id: screen
    property EditorHost host: null
    property TipsStore tips: null
    readonly property CompactEditorSession session: session

    // The host presents the image or video export sheet.
    signal exportRequested()
    // The host presents the auto edit sheet.
    signal autoEditRequested()

    objectName: "compactEditorScreen"
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false

    CompactEditorSession {
        id: session
        host: screen.host
        tips: screen.tips
    }

    Connections {
        target: session.screen
        function onExportRequested() { screen.exportRequested() }
        function onAutoEditRequested() { screen.autoEditRequested() }
    }

    Rectangle { anchors.fill: parent; color: "black" }

    Loader {
        objectName: "compactEditorContent"
        anchors.fill: parent
        active: session.screen !== null
        sourceComponent: content
    }

    Component {
        id: content

        Item {
            id: page
            readonly property CompactEditorModel model: session.screen

            // What the controls below read: compact sliders, focus mode
            // allowed, on now, and the slider in focus. Sheets (popups)
            // inherit none of it.
            FilterSliderEnvironment.sliderMiniState: true
            FilterSliderEnvironment.sliderFocusModeEnabled: true
            FilterSliderEnvironment.sliderFocusModeActive: page.model.isSliderFocusActive
            FilterSliderEnvironment.focusedSliderConfigId: page.model.focusedSliderConfigId

            readonly property bool shown: visible && Window.window !== null
            property bool appearedOnce: false
            function followAppearance() {
                if (shown && !appearedOnce) {
                    appearedOnce = true
                    model.appeared()
                } else if (!shown && appearedOnce) {
                    appearedOnce = false
                    model.disappeared()
                }
            }
            onShownChanged: followAppearance()
            Component.onCompleted: followAppearance()
            Component.onDestruction: if (model) model.disappeared()

            // A frame in window coordinates.
            function globalRect(item) {
                const p = item.mapToItem(null, 0, 0)
                return Qt.rect(p.x, p.y, item.width, item.height)
            }

            // The navigation bar's undo, redo and split, from the keyboard.
            EditorShortcuts {
                enabled: !page.model.hideUIForAutoRun
                canUndo: session.toolbar.historyMenuEnabled && session.toolbar.undoEnabled
                canRedo: session.toolbar.historyMenuEnabled && session.toolbar.redoEnabled
                canSplit: session.toolbar.trailingEntries.indexOf("splitMask") >= 0
                onUndo: session.toolbar.undo()
                onRedo: session.toolbar.redo()
                onToggleSplit: session.toolbar.toggleSplit()
            }

            // ---- Navigation bar ---------------------------------------------
            EditorToolbarView {
                id: navigationBar
                objectName: "compactNavigationBar"
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: visible ? implicitHeight : 0
                z: 30
                visible: !page.model.hideUIForAutoRun
                toolbar: session.toolbar
                player: session.preview
            }

            // ---- The column ---------------------------------------------------
            Item {
                id: column
                objectName: "compactColumn"
                anchors { left: parent.left; right: parent.right; top: navigationBar.bottom; bottom: parent.bottom }

                // The preview's room: what the media controls and the bar
                // leave. Measured here, on the layer the lift never moves.
                Item {
                    id: previewArea
                    objectName: "compactPreviewArea"
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: mediaControls.top }
                    anchors.bottomMargin: 4
                    // The model keeps only a changed frame.
                    function report() { page.model.previewFrame = page.globalRect(previewArea) }
                    Connections {
                        target: column
                        function onYChanged() { Qt.callLater(previewArea.report) }
                    }
                    onWidthChanged: Qt.callLater(report)
                    onHeightChanged: Qt.callLater(report)
                    onYChanged: Qt.callLater(report)
                    Component.onCompleted: Qt.callLater(report)
                }

                MediaPreviewSection {
                    id: preview
                    objectName: "compactPreview"
                    x: previewArea.x
                    y: previewArea.y
                    width: previewArea.width
                    height: Math.max(0, previewArea.height - liftShown)
                    model: session.previewContainer
                    // While the controls show, the bar, its panel and the chip
                    // cover the preview's lower part: a run's caption sits at
                    // the top, below the navigation bar.
                    captionAtTop: !page.model.hideUIForAutoRun
                    zoomShortcuts: true
                    // The lift glides (no overshoot); with reduce motion the
                    // preview takes its new size at once and fades in.
                    property real liftShown: page.model.previewLift
                    Behavior on liftShown {
                        enabled: !screen.reduceMotion
                        SpringAnimation { spring: 4; damping: 1; epsilon: 0.25 }
                    }
                    onLiftShownChanged: if (screen.reduceMotion) liftFade.restart()
                    NumberAnimation { id: liftFade; target: preview; property: "opacity"; from: 0; to: 1; duration: 250 }
                }
                LoadingView {
                    objectName: "compactPhotoLoading"
                    anchors.fill: preview
                    visible: !page.model.ready && !page.model.isVideo
                }

                // ---- Media controls: the batch strip and the video controls ----
                Column {
                    id: mediaControls
                    objectName: "compactMediaControls"
                    anchors { left: parent.left; right: parent.right; bottom: barSpace.top }
                    anchors.leftMargin: 16
                    anchors.rightMargin: 16
                    visible: !page.model.hideUIForAutoRun
                    height: visible ? implicitHeight : 0
                    // Under an open panel they would show through its glass
                    // (there is no blur effect here to soften them): they fade
                    // out while a group is open, which covers focus mode too,
                    // keeping their room, and take no taps then.
                    readonly property real dimmed: page.model.isSliderGroupOpen ? 0 : 1
                    enabled: !page.model.isSliderGroupOpen
                    function report() { page.model.mediaControlsTop = mediaControls.mapToItem(null, 0, 0).y }
                    onYChanged: Qt.callLater(report)
                    onHeightChanged: Qt.callLater(report)
                    Component.onCompleted: Qt.callLater(report)

                    MediaSelectionBarView {
                        objectName: "compactMediaStrip"
                        width: parent.width
                        visible: page.model.isBatch
                        height: visible ? implicitHeight : 0
                        bar: session.mediaBar
                        opacity: mediaControls.dimmed
                        Behavior on opacity { NumberAnimation { duration: 250 } }
                    }
                    Loader {
                        objectName: "compactVideoControls"
                        width: parent.width
                        active: page.model.isVideo
                        visible: active
                        height: active && item ? item.implicitHeight : 0
                        opacity: mediaControls.dimmed
                        Behavior on opacity { NumberAnimation { duration: 250 } }
                        sourceComponent: InlineVideoPlayerControlsView { player: session.preview }
                    }
                }

                // The bar's own height at the bottom; the bar itself (with
                // its slider panel) is drawn over the whole column.
                Item {
                    id: barSpace
                    objectName: "compactBarSpace"
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    height: page.model.hideUIForAutoRun ? 0 : session.bar.model.contentSize.height + 8
                    function report() { page.model.bottomChromeTop = barSpace.mapToItem(null, 0, 0).y }
                    onYChanged: Qt.callLater(report)
                    onHeightChanged: Qt.callLater(report)
                    Component.onCompleted: Qt.callLater(report)
                }

                ButtonsBottomView {
                    id: bottomBar
                    objectName: "compactBottomBar"
                    anchors.fill: parent
                    anchors.bottomMargin: 8
                    visible: !page.model.hideUIForAutoRun
                    bar: session.bar
                    presetsContent: EditorPresetsSection {
                        section: session.presets
                        isSmallState: true
                        pad: 8
                    }
                    masksContent: SelectMaskMenuView {
                        objectName: "compactMaskMenu"
                        viewModel: session.maskMenu
                    }
                    maskOverlay: session.showsSecondaryMenu ? secondaryMenu : null
                }
                Component {
                    id: secondaryMenu
                    SelectedMaskSecondaryMenuView { viewModel: session.secondaryMenu }
                }

                // ---- Histogram chip -------------------------------------------
                Item {
                    id: histogramArea
                    objectName: "compactHistogramArea"
                    anchors.fill: parent
                    visible: !page.model.hideUIForAutoRun
                    z: 20

                    DraggableHistogramChip {
                        id: chip
                        objectName: "compactHistogramChip"
                        anchors.fill: parent
                        // Re-measured whenever the column moves (the navigation bar
                        // shows or hides).
                        geoTop: {
                            column.y
                            return histogramArea.mapToItem(null, 0, 0).y
                        }
                        anchorTop: page.model.histogramAnchorTop
                        bottomTrailingClearance: page.model.maskControlClearance
                        dock: page.model.histogramDock
                        onDockChosen: corner => page.model.histogramDock = corner
                        onChipSizeChanged: page.model.histogramChipSize = chipSize
                        CompactHistogramMenuView {
                            chip: session.histogramChip
                            histogram: session.histogram
                        }
                    }
                }
            }

            CompactEditorSheets {
                anchors.fill: parent
                session: screen.session
                model: page.model
            }
        }
    }
}
