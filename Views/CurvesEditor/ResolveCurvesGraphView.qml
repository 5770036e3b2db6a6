import QtQuick
import Velisto.UI
import Velisto.CurvesEditor

// The curves graph, 2.4 times as wide as high: background, grid,
// histogram, neutral line, curve, the selected point's handles (Bezier on)
// and the points, back to front. Its gestures (the model's) take every
// touch on it. While the focus mode dims the chrome, everything but the
// curve fades.
Item {
    id: root
    required property ResolveCurvesPanelModel model
    readonly property bool chrome: model.showsChrome

    objectName: "curvesGraph"
    height: width / 2.4
    clip: true

    function pushSize() { model.setGraphSize(width, height) }
    onWidthChanged: pushSize()
    onHeightChanged: pushSize()
    Component.onCompleted: pushSize()

    component Layer: ResolveCurvesGraphLayer {
        property real dimmedOpacity: 1
        anchors.fill: parent
        panel: root.model
        opacity: root.chrome ? 1 : dimmedOpacity
        Behavior on opacity { enabled: !root.model.reduceMotion; CurvesSpring {} }
    }

    Layer { part: ResolveCurvesGraphLayer.Background; dimmedOpacity: 0.32 }
    Layer { part: ResolveCurvesGraphLayer.Grid; dimmedOpacity: 0.28 }
    Layer { part: ResolveCurvesGraphLayer.Histogram; dimmedOpacity: 0.18 }
    Layer { part: ResolveCurvesGraphLayer.NeutralLine; dimmedOpacity: 0.32 }
    Layer { part: ResolveCurvesGraphLayer.Curve }
    Layer {
        objectName: "curvesHandles"
        part: ResolveCurvesGraphLayer.Handles
        dimmedOpacity: 0.14
        visible: root.model.showsHandles
    }
    Layer { objectName: "curvesPoints"; part: ResolveCurvesGraphLayer.Points; dimmedOpacity: 0.14 }

    GestureArea {
        objectName: "curvesGraphTouch"
        anchors.fill: parent
        gestures: root.model.gestures
        // A drag on a point or handle keeps its touch from the list around.
        keepsGrab: root.model.isInteractivelyEditing
    }
}
