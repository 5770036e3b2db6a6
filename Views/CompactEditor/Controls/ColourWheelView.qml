import QtQuick
import Velisto.UI
import Velisto.Preview
import Velisto.EditorControls

// The colour-grade panel's wheel: the hue and saturation disc with a faint
// crosshair and the knob of the colour. A drag anywhere moves the knob; a
// double tap on the knob restores the colour the wheel started with.
Item {
    id: root
    required property ColourWheelModel model
    readonly property real side: model.radius
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): the
    // knob then lands at once and fades in, and its dot keeps its size.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    implicitWidth: side
    implicitHeight: side
    Component.onCompleted: model.appear()

    GpuImageViewView { anchors.fill: parent; image: root.model.disc; resizeMode: 0 }
    Item {
        anchors.fill: parent
        opacity: 0.2
        Rectangle { width: 1; height: parent.height; anchors.centerIn: parent; color: "grey" }
        Rectangle { width: parent.width; height: 1; anchors.centerIn: parent; color: "grey" }
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: "black"
        border.width: 0.5
    }

    GestureArea {
        objectName: "wheelTouch"
        anchors.fill: parent
        gestures: root.model.gestures
        keepsGrab: root.model.isDragging
    }

    Item {
        id: knob
        objectName: "wheelKnob"
        width: 24; height: 24
        x: root.width / 2 + root.model.knobOffset.x - 12
        y: root.height / 2 + root.model.knobOffset.y - 12
        // A colour set from outside the wheel (a reset, another tab) springs
        // the knob to it (0.3 s, slightly under-damped); a drag moves it
        // straight under the finger.
        Behavior on x {
            enabled: !root.model.isDragging && !root.reduceMotion
            NumberAnimation { duration: 300; easing.type: Easing.OutBack; easing.overshoot: 0.8 }
        }
        Behavior on y {
            enabled: !root.model.isDragging && !root.reduceMotion
            NumberAnimation { duration: 300; easing.type: Easing.OutBack; easing.overshoot: 0.8 }
        }
        NumberAnimation on opacity {
            id: knobFade
            running: false
            from: 0
            to: 1
            duration: 250
        }
        Connections {
            target: root.model
            function onColourChanged() {
                if (root.reduceMotion && !root.model.isDragging)
                    knobFade.restart()
            }
        }
        Rectangle { anchors.fill: parent; radius: 12; color: Qt.rgba(1, 1, 1, 0.1) }
        Rectangle {
            objectName: "wheelKnobDot"
            anchors.centerIn: parent
            width: root.model.isDragging ? 16 : 8
            height: width
            radius: width / 2
            color: root.model.colour
            border.color: "black"
            border.width: 1
            // Grows while dragged, on a spring (0.5 s, no bounce); at once with reduce motion.
            Behavior on width { enabled: !root.reduceMotion; SpringAnimation { spring: 4; damping: 1 } }
        }
    }
}
