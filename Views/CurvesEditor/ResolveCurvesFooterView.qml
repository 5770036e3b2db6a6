import QtQuick
import QtQuick.Layouts
import Velisto.CurvesEditor

// Under the graph: the colour patches of the active curve (six hues on the
// hue curves, black and white on Lum vs Sat, none on the saturation
// curves), and the curve's title with the selected point's two readouts.
Column {
    id: root
    required property ResolveCurvesPanelModel model

    objectName: "curvesFooter"
    spacing: 10

    Row {
        objectName: "curvesPatches"
        spacing: 16
        height: 14
        opacity: root.model.showsChrome ? 1 : 0.18
        Behavior on opacity { enabled: !root.model.reduceMotion; CurvesSpring {} }

        Repeater {
            model: root.model.patches
            delegate: ResolveCurvesPatchButton {
                required property var modelData
                required property int index
                objectName: "patch-" + modelData.name
                text: modelData.label
                fill: modelData.color
                onClicked: root.model.applyPatch(index)
            }
        }
    }

    RowLayout {
        width: root.width
        spacing: 10

        Text {
            objectName: "curvesTitle"
            text: root.model.activeTitle
            color: "white"
            font.pixelSize: 10
            font.bold: true
        }
        Item { Layout.fillWidth: true }
        ResolveCurvesReadout {
            objectName: "inputReadout"
            label: root.model.inputLabel
            valueText: root.model.inputText
            isEnabled: root.model.hasSelectedPoint
            onEntered: (text) => root.model.enterInput(text)
        }
        ResolveCurvesReadout {
            objectName: "outputReadout"
            label: root.model.outputLabel
            valueText: root.model.outputText
            isEnabled: root.model.hasSelectedPoint
            onEntered: (text) => root.model.enterOutput(text)
        }
    }
}
