import QtQuick
import Velisto.FilterPanel
import Velisto.UI

// The slider tip over the Primaries sliders, its arrow on the bottom edge
// pointing at them. Its action (the close mark) ends the tip for good.
Column {
    id: tip
    required property FiltersViewModel model
    property int revision: 0
    readonly property bool eligible: revision >= 0 && model.tips !== null && model.tips.eligible("SliderTip")
    property bool counted: false

    objectName: "primariesTip"
    visible: eligible
    onEligibleChanged: countDisplay()
    Component.onCompleted: countDisplay()
    function countDisplay() {
        if (eligible && !counted) {
            counted = true
            Qt.callLater(model.tips.tipShown, "SliderTip")
        }
    }

    Connections {
        target: tip.model.tips
        function onTipsChanged() { tip.revision++ }
    }

    Rectangle {
        width: tip.width
        height: content.implicitHeight + 2 * Theme.spacing
        radius: Theme.cornerRadius
        color: Theme.raisedSurface
        TipContent {
            id: content
            x: Theme.spacing; y: Theme.spacing
            width: parent.width - 2 * Theme.spacing - 24
            title: tip.model.tips ? tip.model.tips.title("SliderTip") : ""
            message: tip.model.tips ? tip.model.tips.message("SliderTip") : ""
        }
        Icon {
            name: "xmark"
            size: 12
            color: Theme.secondaryText
            anchors.right: parent.right; anchors.top: parent.top; anchors.margins: Theme.spacing
            TapHandler { objectName: "primariesTipAction"; onTapped: tip.model.primariesTipAction() }
        }
    }
    Canvas {
        width: 16; height: 8
        x: 24
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            ctx.fillStyle = Theme.raisedSurface
            ctx.beginPath()
            ctx.moveTo(0, 0); ctx.lineTo(width / 2, height); ctx.lineTo(width, 0)
            ctx.closePath()
            ctx.fill()
        }
    }
}
