import QtQuick

// Turns its target once about its centre, from the moment it is made, over
// the animation's duration; with `loops: Animation.Infinite` it keeps
// turning. Works on any item:
//     Rotating { target: icon; duration: 1000; loops: Animation.Infinite }
// No screen turns an image with it yet; kept, with its test, for the editor.
RotationAnimation {
    from: 0
    to: 360
    direction: RotationAnimation.Clockwise
    Component.onCompleted: start()
}
