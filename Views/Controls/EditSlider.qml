import QtQuick
import Velisto.Controls

// A compact horizontal slider over one value: a thin track of one of five
// kinds and a thumb. Only the thumb takes touches: dragging it reports
// `moved` with the new value (snapped to `stepSize` within from...to),
// `editingChanged(true)` when the drag starts and `editingChanged(false)`
// when it ends; a double tap on it asks for `reset`. The slider keeps no
// value of its own: its owner binds `value` and writes what `moved` reports.
Item {
    id: root

    property real value: 0
    property real from: 0
    property real to: 1
    property real stepSize: 0
    // "progress", "temperature", "tint", "hue", or "hsl" with `customTrack`.
    property string sliderType: "progress"
    property Component customTrack: null

    signal moved(real value)
    signal editingChanged(bool isEditing)
    signal reset()

    readonly property real thumbSize: 20
    readonly property real interactiveThumbSize: 35
    readonly property real trackWidth: Math.max(0, width - thumbSize)

    implicitHeight: interactiveThumbSize
    implicitWidth: 200

    Item {
        id: track
        objectName: "editSliderTrack"
        x: root.thumbSize / 2
        width: root.trackWidth
        height: 3
        anchors.verticalCenter: parent.verticalCenter
        clip: true

        Rectangle {
            anchors.fill: parent
            radius: 1.5
            visible: root.sliderType === "progress"
            color: Qt.rgba(1, 1, 1, 0.2)
        }
        Rectangle {
            readonly property var fill: EditSliderGeometry.progressFill(track.width, root.value, root.from, root.to)
            visible: root.sliderType === "progress" && fill.visible
            x: fill.x
            width: fill.width
            height: 3
            radius: 1.5
            color: "white"
        }
        Rectangle {
            anchors.fill: parent
            radius: 1.5
            visible: root.sliderType === "temperature" || root.sliderType === "tint" || root.sliderType === "hue"
            gradient: Gradient {
                id: trackGradient
                orientation: Gradient.Horizontal
            }
            Component.onCompleted: rebuildStops()
            function rebuildStops() {
                const stops = EditSliderGeometry.gradientStops(root.sliderType)
                const made = []
                for (let i = 0; i < stops.length; ++i)
                    made.push(stopComponent.createObject(trackGradient,
                                                         { position: stops[i].position, color: stops[i].color }))
                trackGradient.stops = made
            }
            Connections {
                target: root
                function onSliderTypeChanged() { parent.rebuildStops() }
            }
        }
        Loader {
            anchors.fill: parent
            active: root.sliderType === "hsl" && root.customTrack !== null
            sourceComponent: root.customTrack
        }
    }

    Component {
        id: stopComponent
        GradientStop {}
    }

    Item {
        id: thumb
        objectName: "editSliderThumb"
        width: root.interactiveThumbSize
        height: root.interactiveThumbSize
        anchors.verticalCenter: parent.verticalCenter
        x: EditSliderGeometry.thumbOffset(root.trackWidth, root.value, root.from, root.to)
           + root.thumbSize / 2 - width / 2

        Rectangle {
            anchors.centerIn: parent
            width: 18
            height: 18
            radius: 9
            color: "white"
        }

        MouseArea {
            id: thumbArea
            anchors.fill: parent
            preventStealing: true
            property real grabOffset: 0
            property bool dragging: false

            onPressed: (mouse) => {
                grabOffset = mouse.x - width / 2
                dragging = false
            }
            onPositionChanged: (mouse) => {
                if (!pressed)
                    return
                if (!dragging) {
                    dragging = true
                    root.editingChanged(true)
                }
                const centre = thumb.mapToItem(track, mouse.x - grabOffset, 0).x
                const next = EditSliderGeometry.valueAt(centre, track.width, root.from, root.to, root.stepSize)
                if (next !== root.value)
                    root.moved(next)
            }
            onReleased: finish()
            onCanceled: finish()
            onDoubleClicked: root.reset()
            function finish() {
                if (!dragging)
                    return
                dragging = false
                root.editingChanged(false)
            }
        }
    }
}
