import QtQuick
import Velisto.UI
import Velisto.Scopes

// A waveform or parade picture stretched beside its level labels, with the
// level lines (and the parade's separators) over it.
Row {
    id: root
    property pixelBuffer image
    property bool isParade: false
    property real gutterWidth: 20

    spacing: 3

    WaveformLabels {
        width: root.gutterWidth
        height: root.height
    }

    Item {
        width: Math.max(0, root.width - root.gutterWidth - root.spacing)
        height: root.height

        BufferImage {
            anchors.fill: parent
            visible: !root.image.isNull
            buffer: root.image
            fillMode: BufferImage.Stretch
        }
        WaveformGraticule {
            anchors.fill: parent
            isParade: root.isParade
        }
    }
}
