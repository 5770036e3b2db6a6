import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.TuCommon
import Velisto.Controls
import Velisto.Preview

// The slider row: title and value text over an edit slider, or the colour
// picker for a colour-grade colour. Everything it shows comes from `model`;
// every touch goes to it as an intent.
Item {
    id: root
    required property var model

    objectName: model.identity
    implicitWidth: 300
    implicitHeight: model.isColorVariant ? pickerLoader.implicitHeight : column.implicitHeight
    opacity: model.focusOpacity

    Behavior on opacity { NumberAnimation { duration: 200 } }

    function pushEnvironment() { model.readEnvironment(root.FilterSliderEnvironment) }
    Component.onCompleted: pushEnvironment()
    Connections {
        target: root.FilterSliderEnvironment
        function onChanged() { root.pushEnvironment() }
    }

    ColumnLayout {
        id: column
        visible: !root.model.isColorVariant
        width: parent.width
        spacing: 2
        opacity: root.model.rowOpacity

        RowLayout {
            Layout.fillWidth: true
            Label {
                objectName: root.model.identity + "-title"
                text: root.model.title
                color: "white"
                font.pixelSize: Theme.captionPixelSize
                font.bold: root.model.isBold
                TapHandler { onTapped: root.model.tapTitle() }
            }
            Item { Layout.fillWidth: true }
            Label {
                objectName: root.model.identity + "-value"
                text: root.model.valueText
                color: "white"
                font.pixelSize: Theme.captionPixelSize
                font.bold: root.model.isBold
            }
        }
        EditSlider {
            objectName: root.model.identity + "-slider"
            Layout.fillWidth: true
            Layout.preferredHeight: 22
            value: root.model.value
            from: root.model.lower
            to: root.model.upper
            stepSize: root.model.steps
            sliderType: root.model.sliderType
            customTrack: Rectangle {
                id: colorsTrack
                gradient: Gradient {
                    id: colorsGradient
                    orientation: Gradient.Horizontal
                }
                // The colours can follow another row (the HSL tracks follow the hue).
                function buildStops() {
                    const colors = root.model.sliderColors
                    const stops = []
                    for (let i = 0; i < colors.length; ++i)
                        stops.push(stopComponent.createObject(colorsGradient, {
                            position: colors.length > 1 ? i / (colors.length - 1) : 0,
                            color: colors[i]
                        }))
                    colorsGradient.stops = stops
                }
                Component.onCompleted: buildStops()
                Connections {
                    target: root.model
                    function onConfigChanged() { colorsTrack.buildStops() }
                }
            }
            onMoved: (value) => root.model.userChangedValue(value)
            onEditingChanged: (isEditing) => root.model.editingChanged(isEditing)
            onReset: root.model.resetToDefault()
        }
    }

    Component {
        id: stopComponent
        GradientStop {}
    }

    Loader {
        id: pickerLoader
        active: root.model.isColorVariant
        anchors.horizontalCenter: parent.horizontalCenter
        Component.onCompleted: {
            if (root.model.isColorVariant)
                setSource("ColorGradeColorPicker.qml", { model: root.model.picker })
        }
    }
}
