import QtQuick
import QtQuick.Controls
import Velisto.UI

// The Tetra colour mix: six channel chips over the two rows of the
// selected channel.
Column {
    id: root
    required property var panelModel

    objectName: "TetraFilterSlider"
    width: parent ? parent.width : implicitWidth
    spacing: 4

    Item {
        width: root.width
        height: chipRow.height + 8
        opacity: root.panelModel.pickerOpacity
        Behavior on opacity { NumberAnimation { duration: 200 } }

        Row {
            id: chipRow
            spacing: 6
            readonly property real chipWidth: (root.width - 5 * spacing) / 6
            Repeater {
                model: root.panelModel.chips
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "tetra-channel-" + modelData.name
                    width: chipRow.chipWidth
                    height: chipColumn.implicitHeight + 12
                    radius: 8
                    color: modelData.selected ? Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g,
                                                        Theme.editorAccentColor.b, 0.2)
                                              : Qt.rgba(1, 1, 1, 0.04)
                    border.color: modelData.ringColor
                    border.width: modelData.ringWidth
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.accessibleName
                    Accessible.description: modelData.accessibleHint

                    Column {
                        id: chipColumn
                        anchors.centerIn: parent
                        spacing: 4
                        // The disc's gradient runs from the top-leading to the
                        // bottom-trailing corner.
                        Canvas {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 18; height: 18
                            readonly property var stops: modelData.gradient
                            readonly property color ring: modelData.ringColor
                            readonly property real ringWidth: modelData.ringWidth
                            onStopsChanged: requestPaint()
                            onRingChanged: requestPaint()
                            onRingWidthChanged: requestPaint()
                            onPaint: {
                                const ctx = getContext("2d")
                                ctx.reset()
                                const fill = ctx.createLinearGradient(0, 0, width, height)
                                const at = [0, 0.5, 0.75, 1]
                                for (let i = 0; i < 4; ++i)
                                    fill.addColorStop(at[i], stops[i])
                                ctx.beginPath()
                                ctx.arc(width / 2, height / 2, width / 2, 0, 2 * Math.PI)
                                ctx.fillStyle = fill
                                ctx.fill()
                                ctx.beginPath()
                                ctx.arc(width / 2, height / 2, width / 2 - ringWidth / 2, 0, 2 * Math.PI)
                                ctx.lineWidth = ringWidth
                                ctx.strokeStyle = ring
                                ctx.stroke()
                            }
                        }
                        Label {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.text
                            color: modelData.selected ? "white" : Qt.rgba(1, 1, 1, 0.7)
                            font.pixelSize: 9
                            font.weight: Font.DemiBold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 7
                            width: Math.min(implicitWidth, chipRow.chipWidth - 4)
                        }
                    }
                    TapHandler { onTapped: root.panelModel.selectChannel(index) }
                }
            }
        }
    }

    Repeater {
        model: root.panelModel.rows
        delegate: AdjustControlItemView {
            required property var modelData
            model: modelData
            width: root.width
        }
    }
}
