import QtQuick
import Velisto.Masks
import Velisto.Preview

// The mask overlay of the preview: the entries of the selected layer, laid
// over the image they are sized to: the combined fill under everything, then
// the controls and previews of the last mask up to the first (on top).
Item {
    id: overlay
    required property MaskLayerViewModel maskLayers

    Repeater {
        model: overlay.maskLayers
        delegate: Item {
            id: entry
            required property string maskID
            required property string kind
            required property QtObject control
            required property bool isActiveMask
            required property bool isContextMaskVisible
            required property string combinationMode
            required property bool isHidden
            required property real overlayOpacity
            required property point lastPos
            required property string visibility
            objectName: kind === "composite" ? "maskComposite" : "maskControl-" + maskID
            width: overlay.width
            height: overlay.height
            visible: !isHidden
            opacity: overlayOpacity

            Component {
                id: linearControl
                LinearMaskControlView { viewModel: entry.control }
            }
            Component {
                id: radialControl
                RadialMaskControlView { viewModel: entry.control }
            }
            Component {
                id: drawControl
                Item {
                    // The selected drawn mask paints; another one shows its
                    // dot, and a tap on it only selects it.
                    DrawMaskControlView {
                        anchors.fill: parent
                        visible: entry.isActiveMask
                        enabled: entry.isActiveMask
                        viewModel: entry.control
                    }
                    MaskDrawListItem {
                        objectName: "drawMaskDot"
                        anchors.fill: parent
                        kind: "drawDot"
                        lastPos: entry.lastPos
                        visibility: entry.visibility
                        isActiveMask: entry.isActiveMask
                        isContextMaskVisible: entry.isContextMaskVisible
                        combinationMode: entry.combinationMode
                    }
                    TapHandler {
                        enabled: !entry.isActiveMask
                        onTapped: overlay.maskLayers.select(entry.maskID)
                    }
                }
            }
            Component {
                id: qualifierPreview
                Item {
                    GpuImageViewView {
                        objectName: "qualifierMatte"
                        anchors.fill: parent
                        resizeMode: 1
                        image: { overlay.maskLayers.revision; return overlay.maskLayers.qualifierImage(entry.maskID) }
                    }
                    MaskDrawListItem {
                        objectName: "qualifierBadge"
                        width: 24
                        height: 24
                        x: 8
                        y: 8
                        visible: entry.isContextMaskVisible
                        kind: "badge"
                        combinationMode: entry.combinationMode
                    }
                }
            }
            Component {
                id: compositePreview
                GpuImageViewView {
                    resizeMode: 0
                    image: { overlay.maskLayers.revision; return overlay.maskLayers.compositeImage(Qt.size(width, height)) }
                }
            }
            Loader {
                anchors.fill: parent
                sourceComponent: {
                    switch (entry.kind) {
                    case "linear": return linearControl
                    case "radial": return radialControl
                    case "draw": return drawControl
                    case "qualifier": return qualifierPreview
                    default: return compositePreview
                    }
                }
            }
        }
    }

    // Colour picks of a qualifier: the taps of this surface go to the model.
    TapHandler {
        enabled: overlay.maskLayers.isPicking
        onTapped: (point) => overlay.maskLayers.pickAt(point.position, Qt.size(overlay.width, overlay.height))
    }
}
