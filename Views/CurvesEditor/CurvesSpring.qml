import QtQuick

// The editor's spring (0.18 s response, critically damped): it settles
// without overshoot in about its response time.
NumberAnimation {
    duration: 180
    easing.type: Easing.OutCubic
}
