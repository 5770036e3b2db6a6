import QtQuick
import Velisto.UI
import Velisto.FilterControls
import Velisto.TuCommon

// Saturation by channel: the channel swatches, the selected channel's row
// and the global row.
Column {
    id: root
    required property var panelModel

    objectName: "DesatchFilterSlider"
    width: parent ? parent.width : implicitWidth
    spacing: 4

    // The swatches fade almost out while a slider has the focus, keeping
    // their place, on a spring.
    Item {
        objectName: "desatchSwatches"
        width: root.width
        height: 26 + 8
        opacity: root.panelModel.pickerOpacity
        SpringBehavior on opacity { response: 0.2; dampingFraction: 1; epsilon: 0.005 }

        Row {
            id: swatches
            readonly property real gap: (root.width - 6 * 26) / 5
            spacing: gap
            Repeater {
                model: root.panelModel.chips
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    objectName: "desatch-channel-" + modelData.name
                    width: 26; height: 26; radius: 13
                    color: modelData.selected ? Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g,
                                                        Theme.editorAccentColor.b, 0.15)
                                              : Qt.rgba(1, 1, 1, 0.04)
                    border.color: modelData.ringColor
                    border.width: modelData.ringWidth
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    Rectangle {
                        anchors.centerIn: parent
                        width: 18; height: 18; radius: 9
                        color: modelData.swatch
                        border.color: modelData.ringColor
                        border.width: modelData.ringWidth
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
