import QtQuick
import Velisto.UI
import Velisto.GradingPanels

// The ribbed dial, dragged sideways: reports the horizontal translation
// since touch-down; the caller scrolls `patternOffset` with it.
Item {
    id: dial
    property real patternOffset: 0
    readonly property bool dragging: control.dragging

    signal drag(real dx, bool ended)
    signal doubleTap()

    implicitWidth: 120
    implicitHeight: 17

    RibbedDialControl {
        id: control
        property bool dragging: false
        onDrag: (dx, ended) => { dragging = !ended; dial.drag(dx, ended) }
        onDoubleTap: dial.doubleTap()
    }

    RibbedDialLayer {
        anchors.fill: parent
        patternOffset: dial.patternOffset
    }

    GestureArea {
        objectName: dial.objectName + "Touch"
        anchors.fill: parent
        gestures: control.gestures
        keepsGrab: control.dragging
    }
}
