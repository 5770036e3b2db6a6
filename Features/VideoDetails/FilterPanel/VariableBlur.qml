import QtQuick
import Velisto.FilterPanel
import Velisto.Preview
import Velisto.ClassicLuts

// The "variableBlur" effect for any view: `sourceItem` blurred by the
// engine's VariableBlur, as much as `maskItem` (drawn at the source's size,
// its red channel 0...1) says, in two passes, the first vertical when
// `vertical`. Call refresh() after the source or the mask changed.
Item {
    id: effect
    property Item sourceItem: null
    property Item maskItem: null
    property real radius: 10
    property int maxSampleCount: 16
    property bool vertical: false

    ItemBlurModel {
        id: blur
        variable: true
        radius: effect.radius
        maxSampleCount: effect.maxSampleCount
        vertical: effect.vertical
    }
    GpuImageViewView { anchors.fill: parent; image: blur.image; resizeMode: 0 }

    function refresh() {
        if (effect.maskItem)
            effect.maskItem.grabToImage(result => blur.setMask(result.image))
        if (effect.sourceItem)
            effect.sourceItem.grabToImage(result => blur.setSource(result.image))
    }
}
