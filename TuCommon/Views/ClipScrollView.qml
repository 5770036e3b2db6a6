import QtQuick
import QtQuick.Controls

// A vertical scroll view, without indicators, only as tall as its content up
// to `maxHeight` (beyond which the content scrolls); with no maximum
// (maxHeight < 0) it takes the height it is given. Put one item inside.
// No screen uses it yet; kept, with its test, as a shared piece.
Flickable {
    id: view
    property real maxHeight: -1
    default property alias content: holder.data

    implicitHeight: maxHeight < 0 ? contentHeight : Math.min(maxHeight, contentHeight)
    height: maxHeight < 0 ? undefined : implicitHeight
    contentWidth: width
    contentHeight: holder.childrenRect.height
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.VerticalFlick
    interactive: contentHeight > height

    Item {
        id: holder
        width: view.width
        height: childrenRect.height
    }
}
