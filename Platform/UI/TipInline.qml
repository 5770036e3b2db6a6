import QtQuick
import Velisto.UI

// A tip of the tips store in the flow of its screen: shown while eligible
// or once shown, counting one display when it appears; its close button
// closes the tip.
Rectangle {
    id: tipInline

    required property TipsStore tips
    required property string tip
    property bool showing: false
    property int revision: 0
    readonly property bool eligible: revision >= 0 && tips !== null && tips.eligible(tip)

    objectName: "tip_" + tip
    visible: showing
    implicitHeight: visible ? content.implicitHeight + 2 * Theme.spacing : 0
    radius: Theme.cornerRadius
    color: Theme.raisedSurface

    function showIfEligible() {
        if (!showing && eligible) {
            showing = true
            Qt.callLater(tips.tipShown, tip)
        }
    }
    onEligibleChanged: showIfEligible()
    Component.onCompleted: showIfEligible()

    Connections {
        target: tipInline.tips
        function onTipsChanged() { tipInline.revision++ }
    }

    TipContent {
        id: content
        x: Theme.spacing; y: Theme.spacing
        width: parent.width - 2 * Theme.spacing - 24
        title: tipInline.tips ? tipInline.tips.title(tipInline.tip) : ""
        message: tipInline.tips ? tipInline.tips.message(tipInline.tip) : ""
    }
    Icon {
        name: "xmark"
        size: 12
        color: Theme.secondaryText
        anchors.right: parent.right; anchors.top: parent.top; anchors.margins: Theme.spacing
        TapHandler {
            objectName: "tipClose"
            onTapped: { tipInline.showing = false; tipInline.tips.tipClosed(tipInline.tip) }
        }
    }
}
