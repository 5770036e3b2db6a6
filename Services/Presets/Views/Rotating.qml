import QtQuick

// Turns its target once about its centre, from the moment it is made, over
// the animation's duration; with `loops: Animation.Infinite` it keeps
// turning. Works on any item, and a user may bind `running` to pause it:
//     Rotating { target: icon; duration: 1000; loops: Animation.Infinite }
RotationAnimation {
    from: 0
    to: 360
    direction: RotationAnimation.Clockwise
    running: true
}
