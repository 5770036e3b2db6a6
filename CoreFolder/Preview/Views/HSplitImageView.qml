import QtQuick
import Velisto.TuCommon
import Velisto.Preview

// Two contents across a movable split line: `leftContent` shows on the
// leading side (above the line when it is horizontal), `rightContent` fills
// the whole view behind it (Item's own `left` and `right` are its anchor
// lines, hence the longer names). A drag anywhere moves the line to the
// touch; a double tap on the divider centres it with a spring. The divider
// fades in shortly after the view is first shown. Geometry, gestures and the
// spring are HSplitImageViewModel's; every position is written to `config`.
// With reduced motion the double tap moves the line at once and fades it in.
//
//     HSplitImageView { config: split
//         leftContent: Component { Image { source: "before.png" } }
//         rightContent: Component { Image { source: "after.png" } } }
Item {
    id: split
    required property SplitMaskConfigModel config
    property Component leftContent: null
    property Component rightContent: null
    readonly property HSplitImageViewModel viewModel: model

    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1).
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    HSplitImageViewModel {
        id: model
        config: split.config
        reduceMotion: split.reduceMotion
        onCentredAtOnce: dividerFade.restart()
    }

    SizeReader {
        target: split
        onSizeRead: size => model.maxSize = size
    }
    ViewDidLoad {
        target: split
        onDidLoad: model.appeared()
    }

    Item {
        id: comparison
        objectName: "splitComparison"
        anchors.fill: parent

        Loader {
            objectName: "splitRight"
            anchors.fill: parent
            sourceComponent: split.rightContent
        }

        // The first content, shown from the leading (top) edge to the line.
        Item {
            objectName: "splitLeftMask"
            x: model.leftRect.x
            y: model.leftRect.y
            width: model.leftRect.width
            height: model.leftRect.height
            clip: true
            Loader {
                objectName: "splitLeft"
                width: comparison.width
                height: comparison.height
                sourceComponent: split.leftContent
            }
        }

        MouseArea {
            objectName: "splitDragArea"
            anchors.fill: parent
            preventStealing: true
            onPressed: mouse => model.pressed(mouse.x, mouse.y)
            onPositionChanged: mouse => model.moved(mouse.x, mouse.y)
            onReleased: model.released()
            onCanceled: model.released()
            onDoubleClicked: mouse => {
                if (model.hitsDivider(mouse.x, mouse.y))
                    model.dividerDoubleTapped()
            }
        }

        Item {
            id: dividerLayer
            objectName: "splitDividerLayer"
            anchors.fill: parent
            z: 20
            opacity: model.dividerShown ? 1 : 0
            visible: opacity > 0
            Behavior on opacity { NumberAnimation { duration: 350; easing.type: Easing.InOutQuad } }
            // The line that moved at once fades in where it landed.
            NumberAnimation {
                id: dividerFade
                objectName: "splitDividerFade"
                target: dividerLayer
                property: "opacity"
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.InOutQuad
            }

            Rectangle {
                objectName: "splitDivider"
                x: model.dividerRect.x
                y: model.dividerRect.y
                width: model.dividerRect.width
                height: model.dividerRect.height
                color: model.dividerColor
            }
        }
    }
}
