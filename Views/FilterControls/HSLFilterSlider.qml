import QtQuick
import QtQuick.Layouts
import Velisto.UI
import Velisto.EditorControls
import Velisto.FilterControls

// The HSL panel: the hue histogram strip and the band buttons pick a band;
// its hue row, then its saturation and luminance rows side by side.
Column {
    id: root
    required property var panelModel

    objectName: "HSLFilterSlider"
    width: parent ? parent.width : implicitWidth
    spacing: 16

    ColorShiftHistogram {
        objectName: "colorShiftStrip"
        visible: root.panelModel.histogram.length > 0
        width: root.width
        height: visible ? 70 : 0
        histogram: root.panelModel.histogram
        selection: root.panelModel.current
        opacity: root.panelModel.pickerOpacity
        enabled: root.panelModel.pickerOpacity === 1
        onPicked: (band) => root.panelModel.selectBand(band)
        // An adjustable element whose value is the selected band's name:
        // Qt's accessible slider reports the item's own `value`.
        readonly property string value: root.panelModel.currentName
        Accessible.role: Accessible.Slider
        Accessible.name: qsTr("Color Shift")
        Accessible.description: qsTr("Swipe up or down to select a color range.")
        Accessible.onIncreaseAction: root.panelModel.incrementBand()
        Accessible.onDecreaseAction: root.panelModel.decrementBand()
    }

    Row {
        objectName: "hslBandButtons"
        width: root.width
        opacity: root.panelModel.pickerOpacity
        Behavior on opacity { NumberAnimation { duration: 200 } }
        readonly property real slot: root.panelModel.bandCount > 0 ? width / root.panelModel.bandCount : 0
        Repeater {
            model: root.panelModel.bandCount
            delegate: Item {
                required property int index
                width: parent.slot
                height: 30
                ColorSelectButton {
                    objectName: "hslBand-" + index
                    x: 2
                    index: parent.index
                    current: root.panelModel.current
                    color: root.panelModel.bandColors[parent.index]
                    isCircle: false
                    frame: 22
                    onSelected: root.panelModel.selectBand(index)
                }
            }
        }
    }

    Column {
        width: root.width
        spacing: 8
        AdjustControlItemView { model: root.panelModel.hueRow; width: parent.width }
        Row {
            width: parent.width
            spacing: 16
            AdjustControlItemView { model: root.panelModel.saturationRow; width: (parent.width - 16) / 2 }
            AdjustControlItemView { model: root.panelModel.luminanceRow; width: (parent.width - 16) / 2 }
        }
    }
}
