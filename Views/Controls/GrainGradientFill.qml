import QtQuick
import Velisto.Controls
import Velisto.Preview

// A soft gradient through `colors` with fine grain, filling the item (the
// track of the colour-grade sliders).
// The colour-grade rows do not draw it yet; kept, with its test, for them.
Item {
    id: root
    property list<color> colors
    property real a: 0.3
    property real b: 3
    property real c: 8

    GrainGradientModel {
        id: fill
        colors: root.colors
        a: root.a
        b: root.b
        c: root.c
        size: Qt.size(root.width, root.height)
    }
    GpuImageViewView { anchors.fill: parent; image: fill.image; resizeMode: 0 }
}
