import QtQuick
import Velisto.UI
import Velisto.EditorControls

// The labelled one-value slider row: the name and the value as a percentage
// over a track in one of four styles ("normal", "hsv" with `colors`,
// "temp", "tint"). The row's model holds every rule; this view draws it and
// sends the touches.
Column {
    id: row

    required property SingleSliderModel model
    property string style: "normal"
    property var colors: []
    property bool hideValue: false

    readonly property bool scaleTrack: style === "temp" || style === "tint"
    spacing: 2

    Item {
        width: row.width
        height: nameText.implicitHeight
        Text {
            id: nameText
            objectName: "sliderName"
            width: row.hideValue ? parent.width : parent.width - valueText.width - 8
            text: row.model.name
            color: "white"
            font.pixelSize: 13
            font.weight: row.model.nameBold ? Font.Bold : Font.Medium
            elide: Text.ElideRight
        }
        Text {
            id: valueText
            objectName: "sliderValue"
            visible: !row.hideValue
            anchors.right: parent.right
            text: row.model.valueText
            color: "white"
            font.pixelSize: 13
            font.weight: Font.Medium
        }
    }

    Item {
        id: slider
        objectName: "sliderTrack"
        width: row.width
        height: 35
        readonly property real thumbX: row.model.thumbFraction * width

        // The tracks.
        Rectangle {
            visible: row.style === "normal"
            width: parent.width; height: 3; radius: 1.5
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.panelDark
            Rectangle { width: slider.thumbX; height: parent.height; radius: 1.5; color: Theme.sliderTrackGrey }
        }
        // The colour strip: one two-colour piece between neighbouring colours.
        Row {
            visible: row.style === "hsv"
            width: parent.width; height: 3
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                model: Math.max(row.colors.length - 1, row.colors.length > 0 ? 1 : 0)
                delegate: Rectangle {
                    required property int index
                    width: slider.width / Math.max(row.colors.length - 1, 1)
                    height: 3
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: row.colors[index] }
                        GradientStop { position: 1; color: row.colors[Math.min(index + 1, row.colors.length - 1)] }
                    }
                }
            }
        }
        Rectangle {
            visible: row.scaleTrack
            width: parent.width; height: 12; radius: 10
            anchors.verticalCenter: parent.verticalCenter
            gradient: row.style === "temp" ? temperatureTrackGradient : tintTrackGradient
            Text {
                visible: row.style === "temp"
                anchors.centerIn: parent
                text: row.model.temperatureText
                color: "white"
                font.pixelSize: 10
                font.weight: Font.Black
            }
        }

        // The thumbs: a disc, or a line on the scale tracks.
        Rectangle {
            visible: !row.scaleTrack
            width: 20; height: 20; radius: 10
            x: slider.thumbX - 10
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
            border.color: Qt.rgba(0, 0, 0, 0.2)
        }
        Rectangle {
            visible: row.scaleTrack
            width: 1; height: 20
            x: slider.thumbX - 0.5
            anchors.verticalCenter: parent.verticalCenter
            color: "white"
        }

        // The touches: the model takes a drag on the thumb's 35-point
        // square (or anywhere on the scale tracks) and the double taps.
        GestureArea {
            objectName: "sliderTouch"
            anchors.fill: parent
            gestures: row.model.gestures
            keepsGrab: row.model.editing
        }
        Binding { target: row.model; property: "trackWidth"; value: slider.width }
        Binding { target: row.model; property: "interactiveTrack"; value: row.scaleTrack }
    }

    Gradient {
        id: temperatureTrackGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Qt.rgba(0, 0.48, 1, 0.8) }
        GradientStop { position: 0.25; color: Qt.rgba(0.2, 0.68, 0.9, 0.8) }
        GradientStop { position: 0.5; color: Qt.rgba(0.2, 0.78, 0.35, 0.8) }
        GradientStop { position: 0.75; color: Qt.rgba(1, 0.8, 0, 0.8) }
        GradientStop { position: 1; color: Qt.rgba(1, 0.58, 0, 0.8) }
    }
    Gradient {
        id: tintTrackGradient
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: Qt.rgba(0.2, 0.78, 0.35, 0.7) }
        GradientStop { position: 0.25; color: Qt.rgba(0.2, 0.78, 0.35, 0.3) }
        GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.2) }
        GradientStop { position: 0.75; color: Qt.rgba(0.69, 0.32, 0.87, 0.3) }
        GradientStop { position: 1; color: Qt.rgba(0.69, 0.32, 0.87, 0.5) }
    }
}
