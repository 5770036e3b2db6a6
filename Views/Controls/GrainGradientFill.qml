import QtQuick
import Velisto.Controls
import Velisto.Preview

// A soft gradient through `colors` with fine grain, filling the item (the
// background of an open colour-grade row). Rendered once per colours and
// size; no colours draw nothing.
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
