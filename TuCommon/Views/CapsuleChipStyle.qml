import QtQuick

// The look of the editor's small chips (one component for every chip):
// white content over a black gradient at 0.4 and a white one at 0.07,
// clipped to a capsule and outlined in gray at 0.1. Put the content
// inside; the chip takes its content's size.
//
//     CapsuleChipStyle { Text { text: "Mask 1"; color: parent.foreground } }
Item {
    id: chip
    default property alias content: holder.data
    readonly property color foreground: "white"
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(0, 0, 0, 0.4) }
            GradientStop { position: 1; color: Qt.rgba(0, 0, 0, 0.25) }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, 0.07) }
            GradientStop { position: 1; color: Qt.rgba(1, 1, 1, 0.03) }
        }
        border.color: Qt.rgba(0.5, 0.5, 0.5, 0.1)
        border.width: 1
    }
    Item {
        id: holder
        anchors.fill: parent
    }
}
