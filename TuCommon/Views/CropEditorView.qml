import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.TuCommon

// The full-screen crop editor on black: cancel and confirm at the top, the
// crop box in the middle, the straightening dial (when asked for) and the
// reset, aspect, flip and automatic straightening tools below. Present it in
// a FullScreenCover and dismiss it on the view model's `cropped` or
// `cancelled`.
Rectangle {
    id: root
    required property CropEditorViewModel viewModel

    color: "black"

    Item {
        id: topBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 52

        ToolButton {
            objectName: "cropCancelButton"
            anchors { left: parent.left; leftMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            contentItem: Icon { name: "xmark"; size: 22 }
            Accessible.name: qsTr("Cancel")
            onClicked: root.viewModel.cancel()
        }
        ToolButton {
            objectName: "cropConfirmButton"
            anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
            contentItem: Icon { name: "checkmark"; size: 22 }
            Accessible.name: qsTr("Crop")
            onClicked: root.viewModel.confirm()
        }
    }

    CropOverlay {
        objectName: "cropOverlay"
        viewModel: root.viewModel
        anchors {
            left: parent.left; right: parent.right; top: topBar.bottom; bottom: tools.top
            margins: 2 * Theme.padding
        }
    }

    ColumnLayout {
        id: tools
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: Theme.padding }
        spacing: Theme.spacing

        Label {
            Layout.alignment: Qt.AlignHCenter
            visible: root.viewModel.showsRotationControl
            text: Math.round(root.viewModel.rotationDegrees) + "°"
            color: Theme.secondaryText
        }
        Slider {
            objectName: "cropRotationSlider"
            Layout.fillWidth: true
            visible: root.viewModel.showsRotationControl
            from: -45
            to: 45
            value: root.viewModel.rotationDegrees
            onMoved: root.viewModel.rotationDegrees = value
        }
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                objectName: "cropResetButton"
                Layout.fillWidth: true
                contentItem: Icon { name: "arrow.counterclockwise" }
                Accessible.name: qsTr("Reset")
                onClicked: root.viewModel.reset()
            }
            ToolButton {
                id: aspectButton
                objectName: "cropAspectButton"
                Layout.fillWidth: true
                contentItem: Icon { name: "aspectratio" }
                Accessible.name: qsTr("Aspect Ratio")
                onClicked: aspectMenu.presented = true
            }
            ToolButton {
                objectName: "cropFlipHorizontalButton"
                Layout.fillWidth: true
                contentItem: Icon { name: "trapezoid.and.line.vertical.fill" }
                Accessible.name: qsTr("Flip Horizontally")
                onClicked: root.viewModel.flipHorizontally()
            }
            ToolButton {
                objectName: "cropFlipVerticalButton"
                Layout.fillWidth: true
                contentItem: Icon { name: "trapezoid.and.line.horizontal.fill" }
                Accessible.name: qsTr("Flip Vertically")
                onClicked: root.viewModel.flipVertically()
            }
            ToolButton {
                objectName: "cropAutoAdjustButton"
                Layout.fillWidth: true
                checked: root.viewModel.autoAdjusted
                contentItem: Icon {
                    name: "wand.and.stars"
                    color: root.viewModel.autoAdjusted ? Theme.accent : Theme.text
                }
                Accessible.name: qsTr("Auto Adjust")
                onClicked: root.viewModel.autoAdjust()
            }
        }
    }

    Popover {
        id: aspectMenu
        objectName: "cropAspectMenu"
        anchorItem: aspectButton
        onDismissRequested: presented = false

        Column {
            Repeater {
                model: root.viewModel.aspectPresetTitles
                ItemDelegate {
                    required property int index
                    required property string modelData
                    objectName: "cropAspect" + index
                    width: 160
                    text: modelData
                    highlighted: index === root.viewModel.aspectPresetIndex
                    onClicked: {
                        root.viewModel.selectAspectPreset(index)
                        aspectMenu.presented = false
                    }
                }
            }
        }
    }
}
