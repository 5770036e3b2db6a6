import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Velisto.UI
import Velisto.Masks

// The brush panel: the preview circle, size, opacity and softness sliders,
// and the paint and erase toggles. The sliders write the settings; the
// labels read them back.
Item {
    id: panel
    required property BrushPanelViewModel viewModel
    implicitWidth: 200
    implicitHeight: column.implicitHeight + 16

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        Item {
            objectName: "brushPreview"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: 30; implicitHeight: 30
            Rectangle { anchors.fill: parent; radius: 15; color: "#0affffff" }
            // The brush as it paints: a radial fade by the preview's stops,
            // never more than 22 points across.
            Shape {
                id: dot
                readonly property real d: Math.min(panel.viewModel.previewDiameter, 22)
                readonly property var stops: panel.viewModel.previewStops
                readonly property real shade: panel.viewModel.previewIsRed ? 1 : 0
                anchors.centerIn: parent
                width: d; height: d
                ShapePath {
                    strokeColor: "transparent"
                    fillGradient: RadialGradient {
                        centerX: dot.d / 2; centerY: dot.d / 2; focalX: dot.d / 2; focalY: dot.d / 2
                        centerRadius: dot.d / 2
                        GradientStop { position: 0; color: Qt.rgba(dot.shade, 0, 0, dot.stops[0][1]) }
                        GradientStop { position: dot.stops[1][0]; color: Qt.rgba(dot.shade, 0, 0, dot.stops[1][1]) }
                        GradientStop { position: 1; color: Qt.rgba(dot.shade, 0, 0, 0) }
                    }
                    PathAngleArc {
                        centerX: dot.d / 2; centerY: dot.d / 2; radiusX: dot.d / 2; radiusY: dot.d / 2
                        startAngle: 0; sweepAngle: 360
                    }
                }
            }
        }

        MaskSliderRow {
            title: qsTr("Brush Size")
            valueText: panel.viewModel.sizeText
            slider.objectName: "brushSizeSlider"
            slider.from: panel.viewModel.sizeMinimum
            slider.to: panel.viewModel.sizeMaximum
            slider.stepSize: panel.viewModel.sizeStep
            slider.value: panel.viewModel.brushSize
            slider.onMoved: panel.viewModel.brushSize = slider.value
        }
        MaskSliderRow {
            title: qsTr("Opacity")
            valueText: panel.viewModel.opacityText
            slider.objectName: "brushOpacitySlider"
            slider.from: 0.01; slider.to: 1.0; slider.stepSize: 0.01
            slider.value: panel.viewModel.brushOpacity
            slider.onMoved: panel.viewModel.brushOpacity = slider.value
        }
        MaskSliderRow {
            title: qsTr("Softness")
            valueText: panel.viewModel.softnessText
            slider.objectName: "brushSoftnessSlider"
            slider.from: 0; slider.to: 1.0; slider.stepSize: 0.05
            slider.value: panel.viewModel.brushSoftness
            slider.onMoved: panel.viewModel.brushSoftness = slider.value
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Repeater {
                model: [{ "name": "paint", "icon": "paintbrush.fill", "erase": false },
                        { "name": "erase", "icon": "eraser.fill", "erase": true }]
                AbstractButton {
                    required property var modelData
                    objectName: modelData.name + "Button"
                    readonly property bool selected: panel.viewModel.isEraseMode === modelData.erase
                    implicitWidth: 24; implicitHeight: 24
                    onClicked: panel.viewModel.isEraseMode = modelData.erase
                    background: Rectangle { radius: 12; color: parent.selected ? Theme.accent : Theme.raisedSurface }
                    contentItem: Icon {
                        name: parent.modelData.icon
                        size: 12
                        color: parent.selected ? "white" : Theme.text
                    }
                }
            }
        }
    }
}
