import QtQuick
import Velisto.UI
import Velisto.Controls
import Velisto.FilterControls
import Velisto.FilterSliders

// The full colour-grade panel: Shadows, Midtones, Highlights and Global as
// collapsible rows with dividers, each open row a colour picker and a
// Blending slider over a grain gradient of its tint.
Item {
    id: root
    required property var panelModel

    objectName: "ColorGradeFilterSlider"
    width: parent ? parent.width : 320
    implicitHeight: rowsColumn.implicitHeight
    clip: true

    Column {
        id: rowsColumn
        width: root.width
        spacing: 0

        Repeater {
            model: root.panelModel.rows
            delegate: Column {
                id: rowDelegate
                required property var modelData
                required property int index
                readonly property var row: modelData
                width: rowsColumn.width

                Item {
                    objectName: rowDelegate.row.rowId
                    width: parent.width
                    height: slider.height + 16

                    Rectangle {
                        anchors.fill: parent
                        color: Qt.rgba(0, 0, 0, 0.5)
                        opacity: rowDelegate.row.isOpen ? 0 : 1
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                    }
                    Item {
                        anchors.fill: parent
                        opacity: rowDelegate.row.isOpen ? 1 : 0
                        visible: opacity > 0
                        Behavior on opacity { NumberAnimation { duration: 200 } }
                        Rectangle { anchors.fill: parent; color: Theme.editorNearBlackColor }
                        GrainGradientFill {
                            objectName: rowDelegate.row.rowId + "-gradient"
                            anchors.fill: parent
                            // A closed row renders none.
                            colors: rowDelegate.row.isOpen ? rowDelegate.row.backgroundColors : []
                            a: 0.3; b: 3; c: 8
                            // Leaving white or coming back fades the gradient in anew.
                            NumberAnimation on opacity {
                                id: fadeIn
                                from: 0; to: 1; duration: 2000; running: false
                            }
                            Connections {
                                target: rowDelegate.row
                                function onIsAtDefaultChanged() { fadeIn.restart() }
                            }
                        }
                    }

                    ColorGradeSliderTypeSlider {
                        id: slider
                        objectName: rowDelegate.row.rowId + "-row"
                        x: 8
                        y: 8
                        width: parent.width - 16
                        title: rowDelegate.row.title
                        isOpen: rowDelegate.row.isOpen
                        strokeColor: rowDelegate.row.strokeColor
                        fillColor: rowDelegate.row.fillColor
                        shadowColor: rowDelegate.row.shadowColor
                        shadowRadius: rowDelegate.row.shadowRadius
                        onToggled: rowDelegate.row.toggle()
                        content: Component {
                            Column {
                                spacing: 8
                                clip: true
                                Item {
                                    width: parent.width
                                    height: colourRow.implicitHeight + 8
                                    AdjustControlItemView {
                                        id: colourRow
                                        y: 8
                                        width: parent.width
                                        model: rowDelegate.row.colour
                                    }
                                }
                                AdjustControlItemView {
                                    objectName: rowDelegate.row.rowId + "-blend"
                                    width: parent.width
                                    model: rowDelegate.row.blend
                                }
                            }
                        }
                    }
                }
                Rectangle {
                    visible: rowDelegate.index < 3
                    width: parent.width
                    height: 1
                    color: Theme.separator
                }
            }
        }
    }
}
