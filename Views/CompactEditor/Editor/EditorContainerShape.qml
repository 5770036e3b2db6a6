import QtQuick

// The container of the editor screen's panel stack: a rounded rectangle of
// radius 24 that the concentric shapes inside follow. It clips nothing.
Item {
    default property alias content: holder.data
    readonly property real containerRadius: 24

    Item {
        id: holder
        anchors.fill: parent
    }
}
