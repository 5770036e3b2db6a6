import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.GradingPanels

// The RGB mixer panel: per output channel a header with its reset, three
// faders (one per source) and their value fields; the swap buttons; the
// "Preserve Luminance" and "Monochrome" switches.
Item {
    id: root
    required property RGBMixerPanelModel panelModel
    readonly property RGBMixerPanelModel mixer: panelModel
    readonly property var tints: [Qt.rgba(220 / 255, 38 / 255, 38 / 255, 1), Qt.rgba(22 / 255, 163 / 255, 74 / 255, 1),
                                  Qt.rgba(37 / 255, 99 / 255, 235 / 255, 1)]
    readonly property var channelNames: [qsTr("Red"), qsTr("Green"), qsTr("Blue")]
    readonly property var outputTitles: [qsTr("Red Output"), qsTr("Green Output"), qsTr("Blue Output")]

    objectName: "rgbMixerFilterSlider"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: column.implicitHeight + 4

    Column {
        id: column
        y: 4
        width: parent.width
        spacing: 8

        Row {
            width: parent.width
            spacing: 10
            Repeater {
                model: 3
                delegate: Column {
                    id: group
                    required property int index
                    readonly property int output: index
                    width: (column.width - 20) / 3
                    spacing: 6

                    Item {
                        width: parent.width
                        height: 22
                        Text {
                            anchors.left: parent.left
                            anchors.right: reset.left
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.outputTitles[group.output]
                            color: Qt.rgba(217 / 255, 221 / 255, 224 / 255, 1)
                            font.pixelSize: 12
                            font.weight: Font.DemiBold
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            elide: Text.ElideRight
                        }
                        AbstractButton {
                            id: reset
                            objectName: "rgbMixerReset-" + group.output
                            anchors.right: parent.right
                            width: 22; height: 22
                            text: qsTr("Reset") + " " + root.outputTitles[group.output]
                            contentItem: Icon {
                                name: "arrow.counterclockwise"
                                size: 11
                                font.weight: Font.Medium
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                color: root.mixer.outputModified[group.output] === true
                                       ? Qt.rgba(232 / 255, 235 / 255, 238 / 255, 1)
                                       : Qt.rgba(158 / 255, 163 / 255, 168 / 255, 1)
                            }
                            background: Item {}
                            onClicked: root.mixer.resetOutput(group.output)
                        }
                    }

                    Item {
                        width: parent.width
                        height: 102
                        Rectangle {
                            anchors.centerIn: faders
                            width: faders.width + 16
                            height: 1
                            color: Qt.rgba(1, 1, 1, 0.18)
                        }
                        Row {
                            id: faders
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 12
                            Repeater {
                                model: 3
                                delegate: RGBMixerFader {
                                    required property int index
                                    readonly property var cell: root.mixer.cells[group.output * 3 + index]
                                    objectName: "rgbMixerFader-" + group.output + "-" + index
                                    width: 17
                                    height: 102
                                    tint: root.tints[index]
                                    knobTop: cell.knobTop
                                    draggable: cell.active
                                    opacity: cell.active ? 1 : 0.3
                                    // An adjustable element: Qt's accessible slider reports
                                    // the item's own `value`, the shown two decimals.
                                    readonly property string value: cell.text
                                    Accessible.role: Accessible.Slider
                                    Accessible.name: root.channelNames[group.output] + " " + root.channelNames[index].charAt(0).toUpperCase()
                                    onDrag: (dy, ended) => root.mixer.faderDrag(group.output, index, dy, ended)
                                }
                            }
                        }
                    }

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 2
                        Repeater {
                            model: 3
                            delegate: ResolveValueField {
                                required property int index
                                readonly property var cell: root.mixer.cells[group.output * 3 + index]
                                objectName: "rgbMixerField-" + group.output + "-" + index
                                width: 28
                                value: cell.text
                                tint: root.tints[index]
                                draggable: cell.active
                                opacity: cell.active ? 1 : 0.3
                                // The fader above says the same value.
                                Accessible.ignored: true
                                onDrag: (dx, ended) => root.mixer.fieldDrag(group.output, index, dx, ended)
                            }
                        }
                    }
                }
            }
        }

        Row {
            width: parent.width
            spacing: 8
            Repeater {
                model: [[0, 1], [1, 2], [0, 2]]
                delegate: AbstractButton {
                    required property var modelData
                    readonly property int first: modelData[0]
                    readonly property int second: modelData[1]
                    objectName: "rgbMixerSwap-" + first + "-" + second
                    width: (column.width - 16) / 3
                    height: 30
                    enabled: !root.mixer.isMonochrome
                    opacity: enabled ? 1 : 0.3
                    text: qsTr("Swap %1 and %2").arg(root.channelNames[first]).arg(root.channelNames[second])
                    background: Rectangle {
                        radius: height / 2
                        color: Qt.rgba(43 / 255, 46 / 255, 48 / 255, 1)
                        border.width: 1
                        border.color: Qt.rgba(25 / 255, 27 / 255, 29 / 255, 1)
                    }
                    contentItem: Item {
                        Row {
                            anchors.centerIn: parent
                            spacing: 4
                            Text { text: root.channelNames[first].charAt(0).toUpperCase(); color: root.tints[first]; font.pixelSize: 12; font.bold: true }
                            Icon {
                                name: "arrow.left.arrow.right"; size: 9; color: Qt.rgba(158 / 255, 163 / 255, 168 / 255, 1)
                                anchors.verticalCenter: parent.verticalCenter
                            }
                            Text { text: root.channelNames[second].charAt(0).toUpperCase(); color: root.tints[second]; font.pixelSize: 12; font.bold: true }
                        }
                    }
                    onClicked: root.mixer.swap(first, second)
                }
            }
        }

        Row {
            width: parent.width - 4
            spacing: 10
            Repeater {
                model: [qsTr("Preserve Luminance"), qsTr("Monochrome")]
                delegate: Item {
                    required property string modelData
                    required property int index
                    readonly property bool on: index === 0 ? root.mixer.preservesLuminance : root.mixer.isMonochrome
                    width: (parent.width - 10) / 2
                    height: 34
                    Text {
                        anchors.left: parent.left
                        anchors.right: toggle.left
                        anchors.verticalCenter: parent.verticalCenter
                        text: parent.modelData
                        color: "white"
                        font.pixelSize: 12
                        font.bold: parent.on
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 9
                    }
                    Switch {
                        id: toggle
                        objectName: index === 0 ? "rgbMixerPreserveLuminance" : "rgbMixerMonochrome"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        scale: 0.85
                        transformOrigin: Item.Right
                        checked: parent.on
                        onToggled: index === 0 ? root.mixer.setPreservesLuminance(checked) : root.mixer.setMonochrome(checked)
                    }
                }
            }
        }
    }
}
