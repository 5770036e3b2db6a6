import QtQuick
import Velisto.UI

// A tip of the tips store as a bubble next to `anchorItem`, with an arrow
// towards it. It opens when the tip becomes eligible, counts one display
// when it opens, and stays until dismissed (which closes the tip): by a
// click on it, a click beside it or Escape.
// `arrowEdge` is the bubble's edge that carries the arrow: "bottom" puts
// the bubble above its anchor, "top" below; either gives way to the other
// side when the window has no room; "" takes the side with room, below first.
// `clearOf` is an item the bubble must not cover, such as the bar its
// anchor sits in: a bubble above its anchor goes above that item too.
Popover {
    id: tipPopover

    required property TipsStore tips
    required property string tip
    property bool showing: false
    property int revision: 0
    property string arrowEdge: ""
    property Item clearOf: null
    // The top of what the bubble goes above: the anchor, or `clearOf` when higher.
    readonly property real aboveTop: placementRevision >= 0 && clearOf && parent
        ? Math.min(anchorPosition.y, clearOf.mapToItem(parent, 0, 0).y) : anchorPosition.y
    readonly property bool eligible: revision >= 0 && tips !== null && tips.eligible(tip)
    readonly property real arrowSize: 8
    readonly property real neededSpace: height + Theme.spacing + arrowSize
    readonly property bool fitsAbove: anchorItem !== null && aboveTop >= neededSpace
    readonly property bool fitsBelow: anchorItem === null || spaceBelow >= neededSpace
    readonly property bool above: arrowEdge === "bottom" ? fitsAbove || !fitsBelow : !fitsBelow && fitsAbove
    readonly property bool arrowOnTop: anchorItem !== null && !above

    objectName: "tip_" + tip
    presented: showing
    width: Math.min(300, (parent ? parent.width : 300) - 2 * Theme.spacing)
    y: above ? aboveTop - height - Theme.spacing / 2 - arrowSize
             : anchorPosition.y + (anchorItem ? anchorItem.height : 0) + Theme.spacing / 2 + arrowSize

    function showIfEligible() {
        if (!showing && eligible && anchorItem && anchorItem.visible) {
            showing = true
            Qt.callLater(tips.tipShown, tip)
        }
    }
    onEligibleChanged: showIfEligible()
    onAnchorItemChanged: showIfEligible()
    Component.onCompleted: showIfEligible()
    onDismissRequested: {
        showing = false
        tips.tipClosed(tip)
    }

    Connections {
        target: tipPopover.clearOf
        function onYChanged() { tipPopover.placementRevision++ }
        function onHeightChanged() { tipPopover.placementRevision++ }
    }
    Connections {
        target: tipPopover.tips
        function onTipsChanged() { tipPopover.revision++ }
    }

    contentItem: TipContent {
        title: tipPopover.tips ? tipPopover.tips.title(tipPopover.tip) : ""
        message: tipPopover.tips ? tipPopover.tips.message(tipPopover.tip) : ""
    }

    // The bubble with its arrow: both in the background, which spans the
    // whole popup, so the arrow can sit just outside its edge.
    background: Item {
        Rectangle {
            anchors.fill: parent
            color: Theme.raisedSurface
            radius: Theme.cornerRadius
            border.color: Theme.separator
        }
        // A click on the bubble is the tip's action: it dismisses the tip.
        MouseArea {
            objectName: tipPopover.objectName + "_bubble"
            anchors.fill: parent
            onClicked: tipPopover.close()
        }
        Canvas {
            objectName: "tipArrow"
            width: 16
            height: tipPopover.arrowSize
            x: Math.max(Theme.cornerRadius, Math.min(parent.width - width - Theme.cornerRadius,
                        (tipPopover.anchorItem ? tipPopover.anchorPosition.x + tipPopover.anchorItem.width / 2 : 0)
                        - tipPopover.x - width / 2))
            y: tipPopover.arrowOnTop ? -height : parent.height
            readonly property bool pointsUp: tipPopover.arrowOnTop
            onPointsUpChanged: requestPaint()
            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                ctx.fillStyle = Theme.raisedSurface
                ctx.beginPath()
                if (pointsUp) {
                    ctx.moveTo(0, height); ctx.lineTo(width / 2, 0); ctx.lineTo(width, height)
                } else {
                    ctx.moveTo(0, 0); ctx.lineTo(width / 2, height); ctx.lineTo(width, 0)
                }
                ctx.closePath()
                ctx.fill()
            }
            Component.onCompleted: requestPaint()
        }
    }
}
