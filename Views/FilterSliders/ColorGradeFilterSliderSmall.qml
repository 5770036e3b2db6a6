import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.FilterControls
import Velisto.EditorControls

// The compact colour-grade panel: a tab per tonal range, the selected tab's
// wheel with show/hide and reset beside it, and its Blending row. In slider
// focus mode everything but the wheel fades (and the buttons take no taps).
Column {
    id: root
    required property var panelModel
    readonly property bool focused: panelModel.isFocused
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): the
    // underline then moves at once and fades in under its new tab.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    objectName: "ColorGradeFilterSliderSmall"
    width: parent ? parent.width : 320
    spacing: 4

    Item {
        id: tabBar
        width: root.width
        height: tabs.height + 4 + 16
        opacity: root.focused ? 0.01 : 1
        Behavior on opacity { SpringAnimation { spring: 30; damping: 1 } }

        Row {
            id: tabs
            y: 4
            width: parent.width
            spacing: 8
            Repeater {
                id: tabRepeater
                model: root.panelModel.titles
                delegate: Item {
                    id: tab
                    required property string modelData
                    required property int index
                    readonly property bool selected: index === root.panelModel.selectedIndex
                    readonly property var look: root.panelModel.tabLooks[index]
                    objectName: "colorGradeTab-" + index
                    width: (tabs.width - tabs.spacing * 3) / 4
                    height: tabLabel.height + 6 + 2
                    Row {
                        id: tabLabel
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6
                        ColorGradeSwatch {
                            width: 16
                            height: 16
                            anchors.verticalCenter: parent.verticalCenter
                            strokeColor: tab.look.ring
                            fillColor: tab.look.disc
                            shadowColor: tab.look.glow
                            shadowRadius: tab.look.glowRadius
                        }
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.min(implicitWidth, tab.width - 22)
                            text: tab.modelData
                            color: tab.selected ? "white" : Qt.rgba(1, 1, 1, 0.5)
                            font.pixelSize: 10
                            font.weight: tab.selected ? Font.DemiBold : Font.Normal
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 5
                        }
                    }
                    TapHandler { onTapped: root.panelModel.selectTab(tab.index) }
                }
            }
        }
        // The underline slides to the selected tab.
        Rectangle {
            objectName: "colorGradeTabUnderline"
            readonly property Item target: tabRepeater.count > 0
                                           ? tabRepeater.itemAt(root.panelModel.selectedIndex) : null
            x: target ? target.x : 0
            y: tabs.y + tabs.height - 2
            width: target ? target.width : 0
            height: 2
            color: target ? target.look.underline : "transparent"
            Behavior on x { enabled: !root.reduceMotion; SpringAnimation { spring: 8; damping: 1 } }
            NumberAnimation on opacity {
                id: underlineFade
                running: false
                from: 0
                to: 1
                duration: 250
            }
        }
        Connections {
            target: root.panelModel
            function onSelectionChanged() {
                if (root.reduceMotion)
                    underlineFade.restart()
            }
        }
    }

    Item {
        width: root.width
        height: root.panelModel.wheels.length > 0 ? root.panelModel.wheels[0].radius + 16 : 0

        Repeater {
            model: root.panelModel.wheels
            delegate: ColourWheelView {
                required property var modelData
                required property int index
                objectName: "colorGradeWheel-" + index
                model: modelData
                anchors.centerIn: parent
                visible: index === root.panelModel.selectedIndex
            }
        }

        component WheelButton: AbstractButton {
            id: button
            property string symbol
            width: 44
            height: 44
            enabled: !root.focused
            opacity: root.focused ? 0.01 : 1
            Behavior on opacity { SpringAnimation { spring: 30; damping: 1 } }
            contentItem: Item {
                Icon { anchors.centerIn: parent; name: button.symbol; size: 20; color: "white" }
            }
            background: null
        }

        WheelButton {
            objectName: "colorGradeVisibility"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            symbol: root.panelModel.isHidden ? "eye.slash" : "eye"
            onClicked: root.panelModel.toggleVisibility()
        }
        WheelButton {
            objectName: "colorGradeReset"
            x: parent.width - width - 8
            anchors.verticalCenter: parent.verticalCenter
            symbol: "arrow.counterclockwise"
            onClicked: root.panelModel.reset()
        }
    }

    AdjustControlItemView {
        objectName: "colorGradeBlend"
        width: root.width
        model: root.panelModel.blend
        opacity: root.focused ? 0.01 : 1
    }
}
