import QtQuick

// The clip of the editor's controls and panels (the filter group header,
// the video export sheet, every panel of the bottom tool bar): the content
// inside clipped to the item's bounds, with a rounded rectangle of radius
// 16 as the container that shapes inside follow (`containerRadius`).
// Qt Quick clips to rectangles only, so the rounded corners are the ones
// the backgrounds and outlines inside draw with that radius.
//
//     ConcentricClip { anchors.fill: parent; GlassPanelBackground { anchors.fill: parent } }
Item {
    id: clipItem
    default property alias content: holder.data
    readonly property real containerRadius: 16

    clip: true

    Item {
        id: holder
        anchors.fill: parent
    }
}
