import QtQuick
import Velisto.Preview
import Velisto.FilterSliders

// The hue, saturation and value disc of a colour wheel at one brightness,
// filling the item; a new radius or brightness shows a new image in the
// same view.
Item {
    id: root
    property real radius: 200
    property real brightness: 1

    implicitWidth: radius * 0.8
    implicitHeight: radius * 0.8

    HueSaturationValueGradientModel {
        id: gradient
        radius: root.radius
        brightness: root.brightness
    }
    GpuImageViewView {
        objectName: "hsvGradientImage"
        anchors.fill: parent
        image: gradient.image
        resizeMode: 0
    }
}
