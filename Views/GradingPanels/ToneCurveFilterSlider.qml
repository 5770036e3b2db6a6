import QtQuick
import QtQuick.Controls
import Velisto.Controls
import Velisto.CurvesEditor
import Velisto.GradingPanels

// The tone-curve panel: channel picker, the selected curve's levels in
// percent, the curve area (the other channels' curves behind the editor)
// and the axis labels. Everything shown comes from the panel's model.
Item {
    id: root
    required property ToneCurvePanelModel panelModel
    readonly property ToneCurvePanelModel curves: panelModel

    objectName: "toneCurveFilterSlider"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 16

        Row {
            id: picker
            objectName: "toneCurveChannelPicker"
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: root.curves.channelPickerOpacity
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Repeater {
                model: root.curves.channelTitles
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    readonly property bool selected: root.curves.selectedChannel === index
                    objectName: "toneCurveChannel-" + index
                    width: Math.floor((column.width - 8) / 4)
                    height: 30
                    radius: 7
                    color: selected ? Qt.rgba(1, 1, 1, 0.22) : Qt.rgba(1, 1, 1, 0.06)
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData
                        color: "white"
                        font.pixelSize: 13
                        font.weight: parent.selected ? Font.DemiBold : Font.Normal
                    }
                    TapHandler { onTapped: root.curves.selectChannel(parent.index) }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 0

            // One label per level: the first leading, the last trailing.
            Item {
                width: parent.width
                height: 14
                Repeater {
                    model: root.curves.pointTexts
                    delegate: Text {
                        required property string modelData
                        required property int index
                        readonly property int count: root.curves.pointTexts.length
                        objectName: "toneCurvePoint-" + index
                        text: modelData
                        color: Qt.rgba(1, 1, 1, 0.6)
                        font.pixelSize: 10
                        width: Math.max(30, implicitWidth)
                        horizontalAlignment: index === 0 ? Text.AlignLeft
                                           : index === count - 1 ? Text.AlignRight : Text.AlignHCenter
                        x: index === 0 ? 8
                           : index === count - 1 ? parent.width - width
                           : parent.width * index / (count - 1) - width / 2 + 4
                    }
                }
            }

            Item {
                objectName: "toneCurveArea"
                x: -32
                width: parent.width + 64
                height: 200

                Item {
                    anchors.fill: parent
                    opacity: 0.6
                    ToneCurveEditorCurveLayer {
                        objectName: "toneCurveReference"
                        anchors.fill: parent
                        values: [0, 0.25, 0.5, 0.75, 1]
                        lineColor: "white"
                        lineWidth: 0.25
                        isDashed: true
                    }
                    Repeater {
                        model: root.curves.backgroundCurves
                        delegate: ToneCurveEditorCurveLayer {
                            required property var modelData
                            objectName: "toneCurveBackground-" + modelData.channel
                            anchors.fill: parent
                            values: modelData.values
                            lineColor: modelData.color
                            lineWidth: 0.5
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.leftMargin: 46
                        anchors.rightMargin: 46
                        anchors.topMargin: 12
                        anchors.bottomMargin: 12
                        opacity: 0.2
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 1; color: "black" }
                        }
                    }
                }

                ToneCurveEditorView {
                    anchors.fill: parent
                    editor: root.curves.editor
                }
            }

            Item {
                width: parent.width
                height: 14
                Text { x: 8; y: -4; text: qsTr("Blacks"); color: Qt.rgba(1, 1, 1, 0.5); font.pixelSize: 10 }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: -4
                    text: qsTr("Midtones")
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 10
                }
                Text {
                    x: parent.width - width - 8
                    y: -4
                    text: qsTr("Whites")
                    color: Qt.rgba(1, 1, 1, 0.5)
                    font.pixelSize: 10
                }
            }
        }
    }
}
