import QtQuick
import QtQuick.Window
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
    // Movement replaced by fades: the device's setting, from the app window.
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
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
        // Kept while a leaving caption is still on its way out.
        visible: section.model.hasCaptionContainer || caption.leaving
        y: section.captionAtTop ? 0 : parent.height - height
        width: parent.width
        height: caption.implicitHeight + 8
        clip: true

        // The caption moves in from the bottom edge and out to it, linear in
        // 0.3 s, keeping its last text while it leaves; with reduced motion it
        // fades in place instead.
        RollingDigitsText {
            id: caption
            objectName: "autoEditCaption"
            readonly property bool shown: section.model.currentEvent.length > 0
            readonly property real shownY: 4
            readonly property bool leaving: !shown && (section.reduceMotion ? opacity > 0 : y < parent.height)
            anchors.horizontalCenter: parent.horizontalCenter
            y: shown || section.reduceMotion ? shownY : parent.height
            opacity: shown || !section.reduceMotion ? 1 : 0
            leftPadding: 12
            rightPadding: 12
            color: "white"
            font.pixelSize: 21
            font.weight: Font.Black
            font.letterSpacing: 1
            reduceMotion: section.reduceMotion
            Binding on text {
                when: caption.shown
                value: section.model.currentEvent
                restoreMode: Binding.RestoreNone
            }
            Behavior on y { enabled: !section.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.Linear } }
            Behavior on opacity { enabled: section.reduceMotion; NumberAnimation { duration: 300; easing.type: Easing.Linear } }
        }
    }

    // The badge fades in and out, linear in 0.3 s, as its text changes.
    Text {
        id: badge
        objectName: "autoEditBadge"
        readonly property bool shown: section.model.autoEditBadge.length > 0
        visible: shown || opacity > 0
        opacity: shown ? 1 : 0
        x: 14
        y: 14
        color: "white"
        font.pixelSize: 18
        font.bold: true
        Binding on text {
            when: badge.shown
            value: section.model.autoEditBadge
            restoreMode: Binding.RestoreNone
        }
        Behavior on opacity { NumberAnimation { duration: 300; easing.type: Easing.Linear } }
    }
}
