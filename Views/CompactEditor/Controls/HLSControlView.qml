import QtQuick
import Velisto.EditorControls

// The eight-band HSL control: the band buttons over the hue, saturation
// and brightness rows of the selected band.
Column {
    id: root
    required property HLSControlModel model
    // The editor the rows edit; their editing-ended events carry it.
    property QtObject scope: null
    spacing: 8

    Row {
        id: bands
        width: root.width
        height: 30
        Repeater {
            model: 8
            delegate: Item {
                required property int index
                width: bands.width / 8
                height: bands.height
                ColorSelectButton {
                    objectName: "band" + index
                    anchors.verticalCenter: parent.verticalCenter
                    index: parent.index
                    current: root.model.current
                    color: root.model.bandColors[parent.index]
                    frame: 22
                    onSelected: root.model.current = parent.index
                }
            }
        }
    }
    Item { width: 1; height: 8 }

    SingleSlider {
        objectName: "hueRow"
        width: root.width
        style: "hsv"
        colors: root.model.hueStrip
        model: SingleSliderModel {
            scope: root.scope
            kind: "hslHue"
            value: root.model.hue
            onChange: v => root.model.setHue(v)
        }
    }
    SingleSlider {
        objectName: "saturationRow"
        width: root.width
        style: "hsv"
        colors: [Qt.rgba(1, 1, 1, 0.3)]
        model: SingleSliderModel {
            scope: root.scope
            kind: "hslSaturation"
            percentMapping: SingleSliderModel.FromMidpoint
            value: root.model.saturation
            onChange: v => root.model.setSaturation(v)
        }
    }
    SingleSlider {
        objectName: "luminanceRow"
        width: root.width
        style: "hsv"
        colors: [Qt.rgba(1, 1, 1, 0.3)]
        model: SingleSliderModel {
            scope: root.scope
            kind: "hslLum"
            percentMapping: SingleSliderModel.FromMidpoint
            value: root.model.luminance
            onChange: v => root.model.setLuminance(v)
        }
    }
}
