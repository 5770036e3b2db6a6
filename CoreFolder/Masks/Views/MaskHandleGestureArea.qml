import QtQuick

// The gestures of an on-canvas mask control: a drag (its start and current
// point), a double tap, and a single tap that waits out the double tap, so
// a double tap never passes through the single tap's step first.
MouseArea {
    id: area

    signal dragMoved(real startX, real startY, real x, real y)
    signal dragFinished()
    signal tapped()
    signal doubleTapped()

    property point start
    property bool dragging: false

    Timer {
        id: pendingTap
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: area.tapped()
    }

    onPressed: mouse => { start = Qt.point(mouse.x, mouse.y); dragging = false }
    onPositionChanged: mouse => {
        dragging = true
        pendingTap.stop()
        area.dragMoved(start.x, start.y, mouse.x, mouse.y)
    }
    onReleased: if (dragging) area.dragFinished()
    onClicked: if (!dragging) pendingTap.restart()
    onDoubleClicked: {
        pendingTap.stop()
        area.doubleTapped()
    }
}
