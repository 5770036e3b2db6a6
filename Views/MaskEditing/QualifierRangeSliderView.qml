import QtQuick
import QtQuick.Shapes

// The range slider of the HSL qualifier editor: the track dimmed, the soft
// ramps, the window's segments undimmed and outlined, two handles. Drags of a
// handle resize the window, drags elsewhere move it, a double tap resets;
// every geometry rule and clamp is the model's.
Item {
    id: root
    required property var viewModel
    // The model's revision, so geometry bindings re-read after each write.
    readonly property int revision: viewModel.revision
    readonly property real controlHeight: 30
    readonly property real baseHeight: 18
    readonly property real bandTop: (controlHeight - baseHeight) / 2
    readonly property var handleX: { revision; return viewModel.handles(width) }

    implicitHeight: controlHeight
    implicitWidth: 300

    // The caller's track picture: rebuilt when the tab's stops change
    // (a bound stops list does not repaint the gradient).
    component Track: Rectangle {
        id: track
        gradient: Gradient {
            id: trackGradient
            orientation: Gradient.Horizontal
        }
        readonly property var source: root.viewModel.trackStops
        onSourceChanged: rebuild()
        Component.onCompleted: rebuild()
        function rebuild() {
            const made = []
            for (let i = 0; i < source.length; ++i)
                made.push(stopComponent.createObject(trackGradient, source[i]))
            trackGradient.stops = made
        }
    }
    Component { id: stopComponent; GradientStop {} }

    // 1. The track, dimmed.
    Track {
        y: root.bandTop
        width: root.width
        height: root.baseHeight
        radius: 5
        Rectangle { anchors.fill: parent; radius: 5; color: Qt.rgba(0, 0, 0, 0.55) }
    }

    // 2. The soft ramps: a triangle from each handle outward.
    Item {
        anchors.fill: parent
        clip: true
        Repeater {
            model: root.viewModel.wraps ? [-root.width, 0, root.width] : [0]
            delegate: Item {
                required property real modelData
                anchors.fill: parent
                Shape {
                    visible: root.width * root.viewModel.softLow > 0.5
                    ShapePath {
                        strokeWidth: -1
                        fillColor: Qt.rgba(1, 1, 1, 0.4)
                        readonly property real hx: root.handleX.low + modelData
                        startX: hx; startY: root.bandTop
                        PathLine { x: root.handleX.low + modelData; y: root.bandTop + root.baseHeight }
                        PathLine {
                            x: root.handleX.low + modelData - root.width * root.viewModel.softLow
                            y: root.bandTop + root.baseHeight
                        }
                    }
                }
                Shape {
                    visible: root.width * root.viewModel.softHigh > 0.5
                    ShapePath {
                        strokeWidth: -1
                        fillColor: Qt.rgba(1, 1, 1, 0.4)
                        startX: root.handleX.high + modelData; startY: root.bandTop
                        PathLine { x: root.handleX.high + modelData; y: root.bandTop + root.baseHeight }
                        PathLine {
                            x: root.handleX.high + modelData + root.width * root.viewModel.softHigh
                            y: root.bandTop + root.baseHeight
                        }
                    }
                }
            }
        }
    }

    // 3-4. The window's segments: the track undimmed, outlined.
    Repeater {
        model: root.viewModel.segments
        delegate: Item {
            required property var modelData
            objectName: "qualifierSegment"
            x: modelData.start * root.width
            width: Math.max(0, (modelData.end - modelData.start) * root.width)
            height: root.controlHeight
            Item {
                anchors.fill: parent
                clip: true
                Track {
                    x: -parent.parent.x
                    y: root.bandTop
                    width: root.width
                    height: root.baseHeight
                }
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: 1
                radius: 6
                color: "transparent"
                border.width: 1.5
                border.color: Qt.rgba(0, 0, 0, 0.5)
            }
            Rectangle {
                anchors.fill: parent
                radius: 6
                color: "transparent"
                border.width: 1.5
                border.color: "white"
            }
        }
    }

    // Moving the whole window: the full rectangle, below the handles' areas.
    MouseArea {
        id: windowArea
        objectName: "qualifierWindowArea"
        anchors.fill: parent
        preventStealing: true
        property real startX: 0
        property bool moving: false
        onPressed: (mouse) => { startX = mouse.x; moving = false }
        onPositionChanged: (mouse) => {
            if (!moving && Math.abs(mouse.x - startX) < 2)
                return
            moving = true
            root.viewModel.dragWindow(mouse.x - startX, root.width)
        }
        onReleased: finish()
        onCanceled: finish()
        onDoubleClicked: root.viewModel.doubleTapRange()
        function finish() {
            if (moving)
                root.viewModel.endDrag()
            moving = false
        }
    }

    // 5. The handles, each with a touch square reaching 8 points inside the
    // window and 32 outside.
    Repeater {
        model: [true, false]
        delegate: Item {
            id: handle
            required property bool modelData
            readonly property real hx: modelData ? root.handleX.low : root.handleX.high
            objectName: modelData ? "qualifierLowHandle" : "qualifierHighHandle"
            x: hx + (modelData ? -12 : 12) - 20
            width: 40
            height: 40
            y: (root.controlHeight - height) / 2
            Rectangle {
                x: 20 - (handle.modelData ? -12 : 12) - 2 + 1
                y: (handle.height - height) / 2 + 1
                width: 4
                height: root.controlHeight - 10
                radius: 2
                color: Qt.rgba(0, 0, 0, 0.6)
            }
            Rectangle {
                x: 20 - (handle.modelData ? -12 : 12) - 2
                y: (handle.height - height) / 2
                width: 4
                height: root.controlHeight - 10
                radius: 2
                color: "white"
            }
            MouseArea {
                anchors.fill: parent
                preventStealing: true
                property real startX: 0
                property bool dragging: false
                onPressed: (mouse) => {
                    startX = mapToItem(root, mouse.x, 0).x
                    dragging = false
                }
                onPositionChanged: (mouse) => {
                    dragging = true
                    root.viewModel.dragHandle(handle.modelData, mapToItem(root, mouse.x, 0).x - startX, root.width)
                }
                onReleased: finish()
                onCanceled: finish()
                onDoubleClicked: root.viewModel.doubleTapRange()
                function finish() {
                    if (dragging)
                        root.viewModel.endDrag()
                    dragging = false
                }
            }
        }
    }
}
