import QtQuick
import Velisto.UI
import Velisto.Preview

// The colour picker of the colour-grade controls: glow and sharp rings, the
// faded disc with a faint crosshair and the knob of the current colour. A
// drag anywhere on the wheel picks the colour under it; a double tap on the
// knob asks for white. All rules are the model's.
Item {
    id: root
    required property var model
    readonly property real wheel: model.radius
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): the
    // knob then moves at once and fades in where it lands.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    implicitWidth: wheel + model.padding
    implicitHeight: wheel + model.padding

    Item {
        id: inner
        objectName: "pickerWheel"
        width: root.wheel
        height: root.wheel
        anchors.centerIn: parent

        GpuImageViewView { anchors.fill: parent; image: root.model.glow; resizeMode: 0 }
        GpuImageViewView { anchors.fill: parent; image: root.model.ring; resizeMode: 0 }
        GpuImageViewView { anchors.fill: parent; image: root.model.disc; resizeMode: 0; opacity: 0.3 }
        Item {
            anchors.fill: parent
            anchors.margins: 3
            opacity: 0.02
            Rectangle { width: 1; height: parent.height; anchors.centerIn: parent; color: "white" }
            Rectangle { width: parent.width; height: 1; anchors.centerIn: parent; color: "white" }
        }

        // One area for the drag and the knob's double tap: a press on the
        // knob picks nothing until it moves, so a double tap on it only
        // asks for white.
        MouseArea {
            anchors.fill: parent
            preventStealing: true
            property bool onKnob: false
            function offset(mouse) { return Qt.point(mouse.x - width / 2, mouse.y - height / 2) }
            function hitsKnob(mouse) {
                const p = offset(mouse)
                const dx = p.x - root.model.knobOffset.x
                const dy = p.y - root.model.knobOffset.y
                return dx * dx + dy * dy <= knob.radius * knob.radius
            }
            onPressed: (mouse) => {
                onKnob = hitsKnob(mouse)
                if (!onKnob)
                    root.model.dragChanged(offset(mouse))
            }
            onPositionChanged: (mouse) => { if (pressed) root.model.dragChanged(offset(mouse)) }
            onReleased: root.model.dragEnded()
            onCanceled: root.model.dragEnded()
            onDoubleClicked: (mouse) => { if (hitsKnob(mouse)) root.model.doubleTapKnob() }
        }

        Rectangle {
            id: knob
            objectName: "pickerKnob"
            width: 24
            height: 24
            radius: 12
            x: inner.width / 2 + root.model.knobOffset.x - width / 2
            y: inner.height / 2 + root.model.knobOffset.y - height / 2
            color: Qt.rgba(1, 1, 1, 0.25)
            Behavior on x { enabled: !root.model.isDragging && !root.reduceMotion; SpringAnimation { spring: 4; damping: 0.5 } }
            Behavior on y { enabled: !root.model.isDragging && !root.reduceMotion; SpringAnimation { spring: 4; damping: 0.5 } }
            NumberAnimation on opacity {
                id: knobFade
                running: false
                from: 0
                to: 1
                duration: 250
            }
            Connections {
                target: root.model
                function onColorChanged() {
                    if (root.reduceMotion && !root.model.isDragging)
                        knobFade.restart()
                }
            }

            Rectangle {
                objectName: "pickerKnobDot"
                anchors.centerIn: parent
                width: root.model.isDragging ? 20 : 8
                height: width
                radius: width / 2
                color: root.model.color
                border.color: "white"
                border.width: 2
                Behavior on width { enabled: !root.reduceMotion; SpringAnimation { spring: 4; damping: 0.5 } }
            }
        }
    }
}
