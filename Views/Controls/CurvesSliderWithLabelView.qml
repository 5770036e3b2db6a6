import QtQuick
import Velisto.Controls

// One vertical curve slider of the tone-curve editor: a thin gradient
// track running bottom (0) to top (1) and a small black thumb with a white
// ring. Dragging the thumb sends the raw slider
// events to `model` (CurveSliderModel), which decides what is reported; a
// double tap on the thumb asks for the point's reset.
Item {
    id: root
    required property CurveSliderModel model
    // The track's colours, bottom to top; none keeps a plain white track.
    property list<color> gradientColors
    // Where each colour sits along the track, 0 at the bottom to 1 at the
    // top; without one location per colour they are spaced evenly.
    property list<real> gradientLocations
    property real trackWidth: 0.3

    readonly property real thumbSize: 15
    // The slider fills the control less 10 points at the top and bottom.
    readonly property real travel: Math.max(0, height - 20 - thumbSize)

    implicitWidth: 30
    onGradientColorsChanged: track.rebuild()
    onGradientLocationsChanged: track.rebuild()
    implicitHeight: 200

    // The track is at least 1 point wide so it shows; its colours run
    // bottom to top.
    Rectangle {
        id: track
        width: Math.max(root.trackWidth, 1)
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10 + root.thumbSize / 2
        height: root.travel
        color: "white"
        gradient: Gradient {
            id: trackGradient
            orientation: Gradient.Vertical
        }
        Component.onCompleted: rebuild()
        function rebuild() {
            const colors = root.gradientColors.length > 0 ? root.gradientColors : ["white", "white"]
            const located = root.gradientLocations.length === colors.length
            const previous = []
            for (let i = 0; i < trackGradient.stops.length; ++i)
                previous.push(trackGradient.stops[i])
            const stops = []
            for (let i = 0; i < colors.length; ++i)
                stops.push(stopComponent.createObject(trackGradient, {
                    position: located ? 1 - root.gradientLocations[i]
                                      : colors.length > 1 ? 1 - i / (colors.length - 1) : 0,
                    color: colors[i]
                }))
            trackGradient.stops = stops
            for (const stop of previous)
                stop.destroy()
        }
    }
    Component { id: stopComponent; GradientStop {} }

    Rectangle {
        id: thumb
        objectName: "curveSliderThumb"
        width: root.thumbSize
        height: root.thumbSize
        radius: width / 2
        color: "black"
        border.color: "white"
        border.width: 1
        anchors.horizontalCenter: parent.horizontalCenter
        y: 10 + root.travel * (1 - Math.max(0, Math.min(1, root.model.value)))

        MouseArea {
            anchors.fill: parent
            anchors.margins: -8
            preventStealing: true
            property real grabY: 0
            onPressed: (mouse) => {
                grabY = mouse.y
                root.model.touchDown()
            }
            onPositionChanged: (mouse) => {
                if (!pressed || root.travel <= 0)
                    return
                const top = thumb.mapToItem(root, 0, mouse.y - grabY).y - 10
                root.model.sliderChanged(Math.max(0, Math.min(1, 1 - top / root.travel)))
            }
            onReleased: root.model.touchUp()
            onCanceled: root.model.touchUp()
            onDoubleClicked: root.model.doubleTap()
        }
    }

    // The level's text (model.label) is kept for the owner, not drawn: the
    // panel shows the levels in its own row above the curve.
}
