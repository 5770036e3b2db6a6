import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.FilterControls
import Velisto.GradingPanels

// The colour separation panel: the strength row, the "Target", "Masks" and
// "Output" tabs and the rows of the shown tab; the complementary swatch
// opens a colour picker in a popover. Everything shown comes from the
// panel's model; touches go to it.
Item {
    id: root
    required property ColorSeparationPanelModel panelModel
    readonly property ColorSeparationPanelModel separation: panelModel

    objectName: "colorSeparationFilterSlider"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: column.implicitHeight

    component CaptionLabel: Text {
        property bool bold: false
        color: "white"
        font.pixelSize: 12
        font.bold: bold
        anchors.verticalCenter: parent.verticalCenter
    }

    Column {
        id: column
        width: parent.width
        spacing: 4

        AdjustControlItemView { width: parent.width; model: root.separation.strength }
        GradingSectionTabs {
            objectName: "colorSeparationTabs"
            width: parent.width
            titles: root.separation.sectionTitles
            selectedIndex: root.separation.selectedSection
            focusFaded: root.separation.focusFaded
            tabName: "colorSeparationTab"
            onSelected: index => root.separation.selectSection(index)
        }
        Item { width: 1; height: 4 }

        // Target
        GradingSectionPage {
            objectName: "colorSeparationTarget"
            shown: root.separation.selectedSection === 0
            width: parent.width
            spacing: 4
            Row {
                width: parent.width
                spacing: 8
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.separation.targetHue }
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.separation.targetSaturation }
            }
            Item {
                width: parent.width
                height: 44
                CaptionLabel {
                    objectName: "complementaryLabel"
                    text: qsTr("Complementary")
                    bold: root.separation.hasComplementaryColor
                }
                Row {
                    anchors.right: parent.right
                    height: parent.height
                    AbstractButton {
                        objectName: "complementaryReset"
                        visible: root.separation.hasComplementaryColor
                        text: qsTr("Reset")
                        width: 44; height: 44
                        contentItem: Icon {
                            name: "arrow.counterclockwise"
                            size: 14
                            font.weight: Font.Medium
                            color: Qt.rgba(1, 1, 1, 0.6)
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        background: Item {}
                        onClicked: root.separation.resetComplementary()
                    }
                    AbstractButton {
                        id: swatch
                        objectName: "complementarySwatch"
                        Accessible.name: qsTr("Complementary Hue")
                        width: 44; height: 44
                        contentItem: Item {}
                        background: Rectangle {
                            anchors.centerIn: parent
                            width: 28; height: 28; radius: 14
                            color: root.separation.swatchColor
                            border.color: Qt.rgba(1, 1, 1, 0.8)
                            border.width: 1
                        }
                        onClicked: root.separation.openPicker()
                    }
                }
                Popover {
                    objectName: "complementaryPopover"
                    anchorItem: swatch
                    padding: 8
                    presented: root.separation.pickerPresented
                    onDismissRequested: root.separation.closePicker()
                    contentItem: ColorGradeColorPicker { model: root.separation.picker }
                }
            }
        }

        // Masks
        GradingSectionPage {
            objectName: "colorSeparationMasks"
            shown: root.separation.selectedSection === 1
            width: parent.width
            spacing: 4
            Row {
                width: parent.width
                spacing: 8
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.separation.highSaturationMask }
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.separation.luminanceMask }
            }
            AdjustControlItemView { width: parent.width; model: root.separation.preserveNeutrals }
        }

        // Output
        GradingSectionPage {
            objectName: "colorSeparationOutput"
            shown: root.separation.selectedSection === 2
            width: parent.width - 4
            spacing: 4
            AdjustControlItemView { width: parent.width; model: root.separation.separationMethod }
            Item {
                width: parent.width
                height: 34
                CaptionLabel { text: qsTr("Color Wash"); bold: root.separation.colorWash }
                Switch {
                    objectName: "colorWashSwitch"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    scale: 0.85
                    transformOrigin: Item.Right
                    checked: root.separation.colorWash
                    onToggled: root.separation.setColorWash(checked)
                }
            }
        }
    }
}
