import QtQuick
import Velisto.Masks
import Velisto.Preview

// The mask overlay of the preview: the on-canvas control of each linear and
// radial mask of the selected layer, laid over the image it is sized to.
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
            objectName: "maskControl-" + maskID
            width: overlay.width
            height: overlay.height

            Component {
                id: linearControl
                LinearMaskControlView { viewModel: entry.control }
            }
            Component {
                id: radialControl
                RadialMaskControlView { viewModel: entry.control }
            }
            Loader {
                anchors.fill: parent
                sourceComponent: entry.kind === "linear" ? linearControl : radialControl
            }
        }
    }
}
