import QtQuick

// A band button of the HSL control: a disc (or square) of the band's
// colour, full size in a ring when selected, 80 % otherwise.
Item {
    id: button
    required property int index
    required property int current
    required property color color
    property real frame: 22
    property bool isCircle: true
    readonly property bool isSelected: index === current
    readonly property real drawn: isSelected ? frame : frame * 0.8
    readonly property real padded: drawn + (isSelected ? 8 : 0)
    // The disc and its ring change size linearly in 0.4 s; at once with
    // reduce motion (VELISTO_REDUCE_MOTION=1).
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
    signal selected()

    width: frame + 8
    height: frame + 8

    Rectangle {
        anchors.centerIn: parent
        width: button.drawn; height: button.drawn
        radius: button.isCircle ? width / 2 : 1
        objectName: "bandDisc"
        color: button.color
        Behavior on width { enabled: !button.reduceMotion; NumberAnimation { duration: 400 } }
    }
    Rectangle {
        objectName: "bandRing"
        anchors.centerIn: parent
        width: button.padded; height: button.padded
        Behavior on width { enabled: !button.reduceMotion; NumberAnimation { duration: 400 } }
        radius: button.isCircle ? width / 2 : 4
        color: "transparent"
        border.color: button.color
        border.width: 2
    }
    TapHandler { onTapped: button.selected() }
}
