import QtQuick
import Velisto.UI
import Velisto.Scopes

// The vectorscope picture in a centred square with its graticule and the
// skin-tone mark.
Item {
    id: root
    property pixelBuffer image

    Accessible.ignored: true

    Item {
        id: square
        width: Math.min(root.width, root.height)
        height: width
        anchors.centerIn: parent

        BufferImage {
            anchors.fill: parent
            visible: !root.image.isNull
            buffer: root.image
            fillMode: BufferImage.Stretch
        }
        VectorscopeGraticule {
            id: graticule
            anchors.fill: parent
        }
        Icon {
            name: "person"
            size: graticule.iconSide
            width: graticule.iconSide
            height: graticule.iconSide
            x: graticule.iconCentre.x - width / 2
            y: graticule.iconCentre.y - height / 2
            color: Qt.rgba(1, 1, 1, 0.76)
            visible: square.width > 0
        }
    }
}
