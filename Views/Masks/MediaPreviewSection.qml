import QtQuick
import Velisto.TuCommon
import Velisto.Preview
import Velisto.MaskUI

// The preview section of the editor screens: the preview container, the
// loading indicator over a video that is not ready, the caption of an
// automatic edit run's current step at the bottom (sliding in from the
// bottom edge, clipped, in 0.3 s) and its badge 14 points from the top and
// leading edges. `overlayHidden` hides the mask controls for a moment
// without touching the zoom.
Item {
    id: section
    required property MediaPreviewContainerModel model
    property bool maskOverlayTempHidden: false
    // The caption at the top edge instead, for a host whose controls cover
    // the preview's bottom.
    property bool captionAtTop: false
    // Ctrl+1 and Ctrl+0 zoom this preview (the editor's own one only).
    property bool zoomShortcuts: false

    Binding {
        target: section.model
        property: "overlayHidden"
        value: section.maskOverlayTempHidden
    }

    MediaPreviewContainer {
        objectName: "previewContainer"
        anchors.fill: parent
        model: section.model
        zoomShortcuts: section.zoomShortcuts
        LoadingView {
            anchors.fill: parent
            visible: section.model.showsLoading
        }
    }

    Item {
        objectName: "autoEditCaptionContainer"
        visible: section.model.hasCaptionContainer
        y: section.captionAtTop ? 0 : parent.height - height
        width: parent.width
        height: caption.implicitHeight + 8
        clip: true

        Text {
            id: caption
            objectName: "autoEditCaption"
            readonly property bool shown: section.model.currentEvent.length > 0
            anchors.horizontalCenter: parent.horizontalCenter
            y: shown ? 4 : parent.height
            opacity: shown ? 1 : 0
            text: section.model.currentEvent
            color: "white"
            font.pixelSize: 21
            font.weight: Font.Black
            font.letterSpacing: 1
            leftPadding: 12
            rightPadding: 12
            // The caption moves in from the bottom and out to it.
            Behavior on y { NumberAnimation { duration: 300; easing.type: Easing.Linear } }
        }
    }

    Text {
        objectName: "autoEditBadge"
        visible: section.model.autoEditBadge.length > 0
        x: 14
        y: 14
        text: section.model.autoEditBadge
        color: "white"
        font.pixelSize: 18
        font.bold: true
    }
}
