import QtQuick
import QtQuick.Controls

// A horizontal scroll view with its indicator: the content is exactly as
// tall as the view, at least as wide, and centred when narrower.
// No screen uses it yet; kept, with its test, as a shared piece.
Flickable {
    id: view
    default property alias content: holder.data

    contentHeight: height
    contentWidth: Math.max(width, holder.childrenRect.width)
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    flickableDirection: Flickable.HorizontalFlick
    ScrollBar.horizontal: ScrollBar { policy: ScrollBar.AsNeeded }

    Item {
        id: holder
        height: view.height
        width: childrenRect.width
        x: Math.max(0, (view.width - width) / 2)
    }
}
