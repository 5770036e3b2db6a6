import QtQuick
import Velisto.UI

// A tip of the tips store as a bubble next to `anchorItem`, with an arrow
// towards it. It opens when the tip becomes eligible, counts one display
// when it opens, and stays until dismissed (which closes the tip).
Popover {
    id: tipPopover

    required property TipsStore tips
    required property string tip
    property bool showing: false
    property int revision: 0
    readonly property bool eligible: revision >= 0 && tips !== null && tips.eligible(tip)
    readonly property bool arrowOnTop: anchorItem !== null && y > anchorPosition.y

    objectName: "tip_" + tip
    presented: showing
    width: Math.min(300, (parent ? parent.width : 300) - 2 * Theme.spacing)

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
        target: tipPopover.tips
        function onTipsChanged() { tipPopover.revision++ }
    }

    contentItem: TipContent {
        title: tipPopover.tips ? tipPopover.tips.title(tipPopover.tip) : ""
        message: tipPopover.tips ? tipPopover.tips.message(tipPopover.tip) : ""
    }

    Canvas {
        objectName: "tipArrow"
        width: 16
        height: 8
        x: Math.max(8, Math.min(parent.width - 24, (tipPopover.anchorItem ? tipPopover.anchorPosition.x
                    + tipPopover.anchorItem.width / 2 : 0) - tipPopover.x - 8 - tipPopover.leftPadding))
        y: tipPopover.arrowOnTop ? -tipPopover.topPadding - height : parent.height + tipPopover.bottomPadding
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = Theme.raisedSurface
            ctx.beginPath()
            if (tipPopover.arrowOnTop) {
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
