import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.EditorControls
import Velisto.GradingPanels

// The classic colour-grade wheels: four foldable sections (Highlights,
// Shadows, Midtones, Global), each a colour wheel with a reset button and a
// "Blending" row. Everything shown comes from the model; the wheels and rows
// carry the model's scope, so their finished gestures reach the editor.
Item {
    id: root
    required property ColorGradeSliderModel model

    objectName: "colorGradeSlider"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: stack.implicitHeight
    Component.onCompleted: model.appear()

    FadePanelBackground { anchors.fill: parent }
    Rectangle {
        id: clip
        anchors.fill: parent
        radius: 6
        color: "transparent"
        clip: true

        Column {
            id: stack
            width: parent.width
            spacing: 0
            // A fixed count: the sections' data changes with every edit, and
            // a changing model would rebuild the wheels mid-drag.
            Repeater {
                model: 4
                delegate: Item {
                    id: section
                    required property int index
                    readonly property var modelData: root.model.sections[index]
                    readonly property bool folded: modelData.folded
                    objectName: "colorGradeSection-" + index
                    width: stack.width
                    height: header.height + (folded ? 0 : body.implicitHeight + 16)
                    clip: true
                    Behavior on height { NumberAnimation { duration: 200 } }

                    Rectangle {
                        anchors.fill: parent
                        visible: !section.folded
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.4) }
                            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.25) }
                        }
                    }

                    // Header: the whole row folds and unfolds.
                    Item {
                        id: header
                        objectName: "colorGradeHeader-" + section.index
                        width: parent.width
                        height: 20 + 16
                        Text {
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: section.modelData.title
                            color: "white"
                            font.pixelSize: 13
                            font.weight: Font.Medium
                        }
                        Item {
                            objectName: "colorGradeSwatch-" + section.index
                            width: 20; height: 20
                            anchors.right: parent.right
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            // The accent glow: wide while open, small while folded.
                            Rectangle {
                                anchors.centerIn: parent
                                width: 20 + section.modelData.shadowRadius
                                height: width
                                radius: width / 2
                                color: Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g,
                                               Theme.editorAccentColor.b, 0.25)
                            }
                            Rectangle {
                                anchors.fill: parent
                                radius: 10
                                color: section.folded ? Qt.rgba(Theme.editorAccentColor.r, Theme.editorAccentColor.g,
                                                                Theme.editorAccentColor.b, 0.7)
                                                      : "transparent"
                                border.width: section.modelData.ring ? 1 : 0
                                border.color: "white"
                            }
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: 2
                                radius: width / 2
                                readonly property string fill: section.modelData.swatchFill
                                color: fill === "accent" ? Theme.editorAccentColor
                                     : fill === "dimBlack" ? Qt.rgba(0, 0, 0, 0.7)
                                     : Qt.rgba(section.modelData.colour.r, section.modelData.colour.g,
                                               section.modelData.colour.b, 0.7)
                            }
                        }
                        TapHandler { onTapped: root.model.toggleFold(section.index) }
                    }

                    Column {
                        id: body
                        visible: !section.folded
                        x: 8
                        y: header.height + 8
                        width: parent.width - 16
                        spacing: 0
                        Row {
                            Item { width: 20; height: 20 }
                            Item {
                                width: wheel.implicitWidth + 16
                                height: wheel.implicitHeight
                                ColourWheelView {
                                    id: wheel
                                    x: 8
                                    model: ColourWheelModel {
                                        radius: root.model.wheelRadius
                                        brightness: 1
                                        isActive: true
                                        scope: root.model.scope
                                        colour: section.modelData.colour
                                        onChange: root.model.setColour(section.index, colour)
                                    }
                                }
                            }
                            AbstractButton {
                                objectName: "colorGradeReset-" + section.index
                                text: qsTr("Reset")
                                width: 24; height: 24
                                anchors.verticalCenter: parent.verticalCenter
                                contentItem: Icon {
                                    name: "arrow.circlepath"
                                    size: 16
                                    color: "white"
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                }
                                background: Item {}
                                onClicked: root.model.reset(section.index)
                            }
                        }
                        SingleSlider {
                            objectName: "colorGradeBlending-" + section.index
                            x: 4
                            width: body.width - 8
                            topPadding: 4
                            bottomPadding: 4
                            model: SingleSliderModel {
                                kind: "colorGradeBlend"
                                scope: root.model.scope
                                value: section.modelData.opacity
                                onChange: v => root.model.setOpacity(section.index, v)
                            }
                        }
                    }
                }
            }
        }
    }
}
