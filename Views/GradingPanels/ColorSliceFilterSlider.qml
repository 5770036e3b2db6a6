import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.FilterControls
import Velisto.GradingPanels

// The colour slice panel: "Slices" and "Global" tabs; the slice buttons
// with their wheels and edit markers, the "Show Mask" chip held to preview
// the selected slice's mask, and the rows of the selected slice; or the
// global rows. Everything shown comes from the panel's model.
Item {
    id: root
    required property ColorSlicePanelModel panelModel
    readonly property ColorSlicePanelModel slice: panelModel

    objectName: "colorSliceFilterSlider"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Component.onCompleted: slice.appear()
    // The model may go first while the editor is torn down.
    Component.onDestruction: if (slice) slice.disappear()
    onVisibleChanged: if (slice) visible ? slice.appear() : slice.disappear()

    Column {
        id: column
        width: parent.width
        spacing: 4

        GradingSectionTabs {
            objectName: "colorSliceTabs"
            width: parent.width
            titles: root.slice.sectionTitles
            selectedIndex: root.slice.selectedSection
            focusFaded: root.slice.focusFaded
            tabName: "colorSliceTab"
            onSelected: index => root.slice.selectSection(index)
        }
        Item { width: 1; height: 4 }

        // Slices
        GradingSectionPage {
            objectName: "colorSliceSlices"
            shown: root.slice.selectedSection === 0
            width: parent.width
            spacing: 4

            Row {
                id: sliceRow
                // Seven buttons, 10 apart, inside 4 points each side: the
                // wheel at most 40 with its ring 3 points around it.
                readonly property real buttonWidth: Math.min(46, (column.width - 8 - 6 * spacing) / 7)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                // A fixed count, so an edit updates the buttons instead of
                // rebuilding them.
                Repeater {
                    model: 7
                    delegate: AbstractButton {
                        id: button
                        required property int index
                        readonly property var modelData: root.slice.slices[index]
                        readonly property bool isSelected: root.slice.selectedSlice === index
                        objectName: "colorSliceButton-" + index
                        text: modelData.title
                        Accessible.selected: isSelected
                        width: sliceRow.buttonWidth
                        height: label.implicitHeight
                        contentItem: Item {}
                        background: Column {
                            id: label
                            width: button.width
                            spacing: 5
                            Item {
                                width: parent.width
                                height: width
                                opacity: button.isSelected ? 1 : 0.85
                                ColorSliceWheelLayer {
                                    objectName: "colorSliceWheel-" + button.index
                                    anchors.fill: parent
                                    anchors.margins: 3
                                    centres: root.slice.centres
                                    selectedSlice: button.index
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    radius: width / 2
                                    color: "transparent"
                                    border.width: 1.5
                                    border.color: button.isSelected ? Theme.editorAccentColor : "transparent"
                                }
                            }
                            Text {
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: button.modelData.title
                                color: "white"
                                font.pixelSize: 8
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: 5
                            }
                            Rectangle {
                                objectName: "colorSliceMarker-" + button.index
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 22; height: 3; radius: 1.5
                                color: button.modelData.markerColor
                            }
                        }
                        onClicked: root.slice.selectSlice(index)
                    }
                }
            }

            // "Show Mask": held to preview the selected slice's mask.
            Rectangle {
                id: chip
                objectName: "colorSliceShowMask"
                Accessible.name: qsTr("Show Mask")
                Accessible.selected: root.slice.maskShown
                width: chipRow.implicitWidth + 20
                height: chipRow.implicitHeight + 12
                radius: height / 2
                color: root.slice.maskShown ? Theme.editorAccentColor : Qt.rgba(1, 1, 1, 0.08)
                readonly property color foreground: root.slice.maskShown ? "black" : Qt.rgba(1, 1, 1, 0.85)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 5
                    Icon {
                        name: "circle.lefthalf.filled"
                        size: 11
                        font.weight: Font.Medium
                        color: chip.foreground
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text {
                        text: qsTr("Show Mask")
                        color: chip.foreground
                        font.pixelSize: 10
                        font.weight: Font.Medium
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                MouseArea {
                    objectName: "colorSliceShowMaskTouch"
                    anchors.fill: parent
                    preventStealing: true
                    onPressed: mouse => root.slice.maskTouchDown(mouse.x, mouse.y)
                    onPositionChanged: mouse => root.slice.maskTouchMoved(mouse.x, mouse.y)
                    onReleased: root.slice.maskTouchUp()
                    onCanceled: root.slice.maskTouchCancelled()
                }
            }

            Row {
                width: parent.width
                spacing: 8
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.centre }
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.hue }
            }
            Row {
                width: parent.width
                spacing: 8
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.density }
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.saturation }
            }
        }

        // Global
        GradingSectionPage {
            objectName: "colorSliceGlobal"
            shown: root.slice.selectedSection === 1
            width: parent.width
            spacing: 4
            Row {
                width: parent.width
                spacing: 8
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.globalDensity }
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.denDepth }
            }
            AdjustControlItemView { width: parent.width; model: root.slice.globalSaturation }
            Row {
                width: parent.width
                spacing: 8
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.satDepth }
                AdjustControlItemView { width: (parent.width - 8) / 2; model: root.slice.satBalance }
            }
            AdjustControlItemView { width: parent.width; model: root.slice.globalHue }
        }
    }
}
