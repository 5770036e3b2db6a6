import QtQuick
import Velisto.Controls
import Velisto.CurvesEditor

// The tone-curve editor of one channel: five vertical curve sliders side
// by side, each the output level of one point, with the curve drawn
// through their thumbs behind them. The tone-curve panel makes `editor`
// and hands it the channel's data on every update.
Item {
    id: root
    required property ToneCurveEditorViewModel editor

    objectName: "toneCurveEditor"
    implicitWidth: 350
    implicitHeight: 220

    ToneCurveEditorCurveLayer {
        objectName: "toneCurveLayer"
        anchors.fill: parent
        values: root.editor.curveLevels
        lineColor: root.editor.curveLineColor
        lineWidth: root.editor.curveLineWidth
    }

    Repeater {
        model: root.editor.controls
        delegate: CurvesSliderWithLabelView {
            required property var modelData
            required property int index
            readonly property rect frame: root.editor.controlFrame(index, root.width, root.height)
            objectName: "toneCurveControl-" + index
            x: frame.x
            y: frame.y
            width: frame.width
            height: frame.height
            model: modelData
            gradientColors: root.editor.trackColors
            gradientLocations: root.editor.trackLocations(index)
        }
    }
}
