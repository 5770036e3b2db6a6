import QtQuick
import Velisto.UI
import Velisto.GradingPanels

// The trackball wheel: draws what it is given and reports totals since
// touch-down; the caller applies them to its own value.
Item {
    id: wheel
    property real ringProgress: 0
    property point knobOffset: Qt.point(0, 0)
    property bool showsKnob: true
    // Follows every move of a drag while it lasts (for a caller's focus).
    readonly property bool dragging: control.dragging

    signal wheelDrag(real dx, real dy, bool ended)
    signal ringDrag(real distance, bool ended)
    signal wheelDoubleTap()
    signal ringDoubleTap()

    implicitWidth: 196
    implicitHeight: 196

    TrackballWheelControl {
        id: control
        property bool dragging: false
        showsKnob: wheel.showsKnob
        size: Qt.size(wheel.width, wheel.height)
        onWheelDrag: (dx, dy, ended) => { dragging = !ended; wheel.wheelDrag(dx, dy, ended) }
        onRingDrag: (distance, ended) => { dragging = !ended; wheel.ringDrag(distance, ended) }
        onWheelDoubleTap: wheel.wheelDoubleTap()
        onRingDoubleTap: wheel.ringDoubleTap()
    }

    TrackballWheelLayer {
        anchors.fill: parent
        ringProgress: wheel.ringProgress
        knobOffset: wheel.knobOffset
        showsKnob: wheel.showsKnob
    }

    GestureArea {
        objectName: wheel.objectName + "Touch"
        anchors.fill: parent
        gestures: control.gestures
        containmentMask: control
        keepsGrab: control.dragging
    }
}
