import QtQuick
import Velisto.Masks
import Velisto.Preview

// The mask overlay of the preview: the entries of the selected layer, laid
// over the image they are sized to: the combined fill under everything, then
// the controls and previews of the last mask up to the first (on top).
//
// On the photo surface the overlay may reach over the margins around the
// medium (`mediaRect` is the medium inside it): the controls draw their own
// lists in the medium's content points and every touch is routed by the
// model, other masks' handles first; a touch on no control passes through
// to the preview below.
Item {
    id: overlay
    required property MaskLayerViewModel maskLayers
    // The medium inside this item; the whole item by default.
    property rect mediaRect: Qt.rect(0, 0, width, height)
    readonly property point contentOrigin: Qt.point(-mediaRect.x, -mediaRect.y)
    readonly property bool photo: maskLayers.isPhotoSurface
    // The zoom the overlay is shown at, for sharp drawings.
    property real zoomScale: 1

    Binding {
        when: overlay.photo
        target: overlay.maskLayers
        property: "contentSize"
        value: Qt.size(overlay.mediaRect.width, overlay.mediaRect.height)
    }
    Binding {
        when: overlay.photo
        target: overlay.maskLayers
        property: "overlayBounds"
        value: Qt.rect(-overlay.mediaRect.x, -overlay.mediaRect.y, overlay.width, overlay.height)
    }

    Repeater {
        model: overlay.maskLayers
        delegate: Item {
            id: entry
            required property string maskID
            required property string kind
            required property QtObject control
            required property bool isActiveMask
            required property bool isContextMaskVisible
            required property string combinationMode
            required property bool isHidden
            required property real overlayOpacity
            required property point lastPos
            required property string visibility
            objectName: kind === "composite" ? "maskComposite" : "maskControl-" + maskID
            width: overlay.width
            height: overlay.height
            visible: !isHidden
            opacity: overlayOpacity

            Component {
                id: linearControl
                LinearMaskControlView {
                    viewModel: entry.control
                    contentOrigin: overlay.contentOrigin
                    renderScale: overlay.zoomScale
                }
            }
            Component {
                id: radialControl
                RadialMaskControlView {
                    viewModel: entry.control
                    contentOrigin: overlay.contentOrigin
                    renderScale: overlay.zoomScale
                }
            }
            Component {
                id: drawControl
                Item {
                    // The selected drawn mask paints; another one shows its
                    // dot, and a tap on it only selects it.
                    DrawMaskControlView {
                        x: overlay.photo ? overlay.mediaRect.x : 0
                        y: overlay.photo ? overlay.mediaRect.y : 0
                        width: overlay.photo ? overlay.mediaRect.width : parent.width
                        height: overlay.photo ? overlay.mediaRect.height : parent.height
                        visible: entry.isActiveMask
                        enabled: entry.isActiveMask
                        viewModel: entry.control
                    }
                    MaskDrawListItem {
                        objectName: "drawMaskDot"
                        anchors.fill: parent
                        kind: "drawDot"
                        source: overlay.photo ? entry.control : null
                        contentOrigin: overlay.contentOrigin
                        renderScale: overlay.zoomScale
                        lastPos: entry.lastPos
                        visibility: entry.visibility
                        isActiveMask: entry.isActiveMask
                        isContextMaskVisible: entry.isContextMaskVisible
                        combinationMode: entry.combinationMode
                    }
                    TapHandler {
                        enabled: !overlay.photo && !entry.isActiveMask
                        onTapped: overlay.maskLayers.select(entry.maskID)
                    }
                }
            }
            Component {
                id: qualifierPreview
                Item {
                    GpuImageViewView {
                        objectName: "qualifierMatte"
                        x: overlay.mediaRect.x
                        y: overlay.mediaRect.y
                        width: overlay.mediaRect.width
                        height: overlay.mediaRect.height
                        resizeMode: 1
                        image: { overlay.maskLayers.revision; return overlay.maskLayers.qualifierImage(entry.maskID) }
                    }
                    // The combination badge, centred on the medium.
                    MaskDrawListItem {
                        objectName: "qualifierBadge"
                        width: 24
                        height: 24
                        x: overlay.mediaRect.x + (overlay.mediaRect.width - width) / 2
                        y: overlay.mediaRect.y + (overlay.mediaRect.height - height) / 2
                        visible: entry.isContextMaskVisible
                        kind: "badge"
                        combinationMode: entry.combinationMode
                    }
                }
            }
            Component {
                id: compositePreview
                // Combined at the medium's size, but drawn 2 points past it on
                // every side and clipped to it, so the resampled edge of the
                // image never shows as a seam along the medium.
                Item {
                    Item {
                        id: compositeClip
                        x: overlay.mediaRect.x
                        y: overlay.mediaRect.y
                        width: overlay.mediaRect.width
                        height: overlay.mediaRect.height
                        clip: true
                        GpuImageViewView {
                            objectName: "maskCompositeFill"
                            readonly property real edgeOverscan: 2
                            x: -edgeOverscan
                            y: -edgeOverscan
                            width: compositeClip.width + 2 * edgeOverscan
                            height: compositeClip.height + 2 * edgeOverscan
                            resizeMode: 0
                            image: {
                                overlay.maskLayers.revision
                                return overlay.maskLayers.compositeImage(Qt.size(compositeClip.width, compositeClip.height))
                            }
                        }
                    }
                }
            }
            Loader {
                anchors.fill: parent
                sourceComponent: {
                    switch (entry.kind) {
                    case "linear": return linearControl
                    case "radial": return radialControl
                    case "draw": return drawControl
                    case "qualifier": return qualifierPreview
                    default: return compositePreview
                    }
                }
            }
        }
    }

    // The photo surface's touches: to the control the model routes them to,
    // or to a colour pick; others pass through to the preview below.
    MouseArea {
        objectName: "maskTouchRouter"
        anchors.fill: parent
        enabled: overlay.photo
        onPressed: mouse => {
            mouse.accepted = overlay.maskLayers.touchDown(mouse.x - overlay.mediaRect.x, mouse.y - overlay.mediaRect.y)
        }
        onPositionChanged: mouse => overlay.maskLayers.touchMoved(mouse.x - overlay.mediaRect.x, mouse.y - overlay.mediaRect.y)
        onReleased: mouse => overlay.maskLayers.touchUp(mouse.x - overlay.mediaRect.x, mouse.y - overlay.mediaRect.y)
        onCanceled: overlay.maskLayers.touchCancelled()
    }

    // Colour picks of a qualifier on the declarative surface.
    TapHandler {
        enabled: !overlay.photo && overlay.maskLayers.isPicking
        onTapped: (point) => overlay.maskLayers.pickAt(point.position, Qt.size(overlay.width, overlay.height))
    }
}
