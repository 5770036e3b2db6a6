import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.FilterControls
import Velisto.GradingPanels

// The primaries wheels panel: tabs for lift, gamma, gain and offset; the
// shown wheel with its value fields and reset button; the master dial; the
// "Lum Mix" row. Drags and taps go to the panel's model, which reads
// everything shown from the record.
Item {
    id: root
    required property PrimariesWheelsPanelModel panelModel
    readonly property PrimariesWheelsPanelModel wheels: panelModel
    readonly property color textPrimary: Qt.rgba(232 / 255, 235 / 255, 238 / 255, 1)
    readonly property color textMuted: Qt.rgba(158 / 255, 163 / 255, 168 / 255, 1)

    objectName: "primariesWheelsFilterSlider"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: column.implicitHeight

    Column {
        id: column
        width: parent.width
        spacing: 0

        // Tabs, faded (and untouchable) in focus mode.
        Item {
            width: parent.width
            height: tabs.height
            opacity: root.wheels.focusFaded ? 0.01 : 1
            enabled: !root.wheels.focusFaded
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
            Row {
                id: tabs
                spacing: 18
                Repeater {
                    model: root.wheels.wheelTitles
                    delegate: AbstractButton {
                        id: tab
                        required property string modelData
                        required property int index
                        readonly property bool selected: root.wheels.selectedWheel === index
                        objectName: "primariesTab-" + index
                        text: modelData
                        checkable: false
                        Accessible.selected: selected
                        implicitWidth: label.implicitWidth
                        implicitHeight: label.implicitHeight + 7 + 2
                        contentItem: Item {}
                        background: Item {
                            Text {
                                id: label
                                text: tab.modelData
                                color: "white"
                                font.pixelSize: 12
                                font.bold: tab.selected
                            }
                            Rectangle {
                                anchors.bottom: parent.bottom
                                width: parent.width
                                height: 2
                                color: tab.selected ? Theme.editorAccentColor : "transparent"
                            }
                            Rectangle {
                                visible: root.wheels.modifiedWheels[tab.index] === true
                                objectName: "primariesTabDot-" + tab.index
                                x: parent.width - 2 + 7
                                y: -2 + 1
                                width: 4; height: 4; radius: 2
                                color: Theme.editorAccentColor
                            }
                        }
                        onClicked: root.wheels.selectWheel(index)
                    }
                }
            }
            Rectangle {
                anchors.bottom: parent.bottom
                width: parent.width
                height: 0.5
                color: Qt.rgba(1, 1, 1, 0.05)
            }
        }

        Item {
            width: parent.width
            height: 148 + 4
            Column {
                y: 4
                spacing: 6
                anchors.verticalCenter: parent.verticalCenter
                anchors.verticalCenterOffset: 2
                Repeater {
                    model: [Qt.rgba(232 / 255, 235 / 255, 238 / 255, 1), Qt.rgba(220 / 255, 38 / 255, 38 / 255, 1),
                            Qt.rgba(22 / 255, 163 / 255, 74 / 255, 1), Qt.rgba(37 / 255, 99 / 255, 235 / 255, 1)]
                    delegate: ResolveValueField {
                        required property color modelData
                        required property int index
                        objectName: "primariesField-" + index
                        width: 45
                        tint: modelData
                        value: root.wheels.fieldTexts[index] ?? ""
                        draggable: true
                        onDrag: (dx, ended) => index === 0 ? root.wheels.masterFieldDrag(dx, ended)
                                                           : root.wheels.channelFieldDrag(index - 1, dx, ended)
                    }
                }
            }
            ResolveTrackballWheel {
                objectName: "primariesWheel"
                y: 4
                anchors.horizontalCenter: parent.horizontalCenter
                width: 148
                height: 148
                ringProgress: root.wheels.ringProgress
                knobOffset: root.wheels.knobOffset
                onWheelDrag: (dx, dy, ended) => root.wheels.wheelDrag(dx, dy, ended)
                onRingDrag: (distance, ended) => root.wheels.ringDrag(distance, ended)
                onWheelDoubleTap: root.wheels.wheelDoubleTap()
                onRingDoubleTap: root.wheels.reset()
            }
            AbstractButton {
                objectName: "primariesResetButton"
                text: qsTr("Reset")
                anchors.right: parent.right
                anchors.rightMargin: 7
                anchors.verticalCenter: parent.verticalCenter
                width: 30
                height: 24
                contentItem: Icon {
                    name: "arrow.counterclockwise"
                    size: 13
                    font.weight: Font.Medium
                    color: root.wheels.isSelectedModified ? root.textPrimary : root.textMuted
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                background: Item {}
                onClicked: root.wheels.reset()
            }
        }

        Item { width: 1; height: 4 }
        ResolveRibbedDial {
            objectName: "primariesDial"
            width: parent.width
            patternOffset: root.wheels.patternOffset
            onDrag: (dx, ended) => root.wheels.dialDrag(dx, ended)
            onDoubleTap: root.wheels.reset()
        }
        Item { width: 1; height: 4 }

        AdjustControlItemView {
            width: parent.width
            model: root.wheels.lumMix
            opacity: root.wheels.focusFaded ? 0.01 : 1
            enabled: !root.wheels.focusFaded
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
        }
    }
}
