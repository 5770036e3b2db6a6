import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.Masks

// The secondary control of the selected mask, next to the mask menu: one
// button that opens the brush panel (drawn mask), the radial settings
// (radial mask) or asks for the qualifier settings (luminance-range mask).
// Linear and image masks show nothing.
Item {
    id: menu
    required property SelectedMaskSecondaryMenuViewModel viewModel

    visible: viewModel.hasButton
    implicitWidth: 30
    implicitHeight: 30

    AbstractButton {
        id: button
        objectName: "secondaryMenuButton"
        anchors.fill: parent
        onClicked: menu.viewModel.tapButton()
        background: null
        contentItem: Item {
            // Compact layout: the bottom bar's icon-only button in a circle.
            Rectangle {
                visible: menu.viewModel.isSmallState
                anchors.fill: parent
                anchors.margins: 4
                radius: width / 2
                color: Theme.raisedSurface
                clip: true
                Icon { anchors.centerIn: parent; name: "theatermask.and.paintbrush.fill"; size: 14 }
            }
            Icon {
                visible: !menu.viewModel.isSmallState
                anchors.centerIn: parent
                name: "slider.horizontal.3"
                size: 10
                font.bold: true
            }
        }
    }

    Popover {
        objectName: "brushSettingsPopover"
        anchorItem: button
        presented: menu.viewModel.showingBrushSettings
        onDismissRequested: menu.viewModel.dismissPopover()
        contentItem: DrawMaskBrushPanel { viewModel: menu.viewModel.brushPanel }
    }

    Popover {
        objectName: "radialSettingsPopover"
        anchorItem: button
        padding: Theme.padding
        presented: menu.viewModel.showBrushFeathering
        onDismissRequested: menu.viewModel.dismissPopover()
        contentItem: ColumnLayout {
            implicitWidth: 250
            spacing: 16
            Label {
                text: qsTr("Radial Mask Settings")
                font.pixelSize: Theme.headlinePixelSize
                font.bold: true
                color: Theme.text
                bottomPadding: 8
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                MaskSliderRow {
                    visible: menu.viewModel.hasFeathering
                    title: menu.viewModel.featheringTitle
                    valueText: menu.viewModel.featheringText
                    slider.objectName: "featheringSlider"
                    slider.from: menu.viewModel.featheringMinimum
                    slider.to: menu.viewModel.featheringMaximum
                    slider.stepSize: menu.viewModel.featheringStep
                    slider.value: menu.viewModel.featheringValue
                    slider.onMoved: menu.viewModel.featheringValue = slider.value
                    slider.onPressedChanged: menu.viewModel.featherEditingChanged(slider.pressed)
                }
            }
        }
    }
}
