import QtQuick
import Velisto.TuCommon

// Two contents in one rectangle split by a divider dragged sideways:
// `leftContent` fills the rectangle, `rightContent` is drawn over it from
// the leading edge up to the divider. A round glass handle and a one-point
// line mark the divider while `showCursor` is set; `hideLine` hides the
// line only. The split position is the container's own (HSplitBasicModel).
//
//     HSplitBasic { showCursor: true
//         leftContent: Component { Image { source: "graded.jpg" } }
//         rightContent: Component { Image { source: "original.jpg" } } }
Item {
    id: container
    property Component leftContent: null
    property Component rightContent: null
    property bool showCursor: true
    property bool hideLine: false
    readonly property HSplitBasicModel model: splitModel

    HSplitBasicModel { id: splitModel }

    SizeReader {
        target: container
        onSizeRead: size => splitModel.maxWidth = size.width
    }

    Loader {
        objectName: "hsplitLeft"
        anchors.fill: parent
        sourceComponent: container.leftContent
    }

    Item {
        objectName: "hsplitRightMask"
        width: splitModel.dividerX
        height: parent.height
        clip: true
        Loader {
            objectName: "hsplitRight"
            width: container.width
            height: container.height
            sourceComponent: container.rightContent
        }
    }

    Item {
        objectName: "hsplitCursorLayer"
        anchors.fill: parent
        visible: container.showCursor
        enabled: container.showCursor
        z: 20

        Rectangle {
            objectName: "hsplitLine"
            x: splitModel.dividerX
            width: 1
            height: parent.height
            color: "white"
            opacity: container.hideLine ? 0 : 1
        }

        GlassBackground {
            objectName: "hsplitHandle"
            shape: GlassBackground.Circle
            width: splitModel.cursorWidth
            height: width
            x: splitModel.dividerX - width / 2.1 // the handle sits a hair past the line
            anchors.verticalCenter: parent.verticalCenter
        }

        MouseArea {
            objectName: "hsplitDragArea"
            anchors.fill: parent
            preventStealing: true
            property real startX: 0
            onPressed: mouse => startX = mapToGlobal(mouse.x, mouse.y).x
            onPositionChanged: mouse => splitModel.dragChanged(mapToGlobal(mouse.x, mouse.y).x - startX)
            onReleased: splitModel.dragEnded()
            onCanceled: splitModel.dragEnded()
        }
    }
}
