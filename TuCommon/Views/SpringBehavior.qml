import QtQuick

// A spring on a property's changes, given as designers give springs: the
// `response` (the period of the undamped spring, in seconds) and the
// `dampingFraction` (1 is critically damped, below 1 overshoots). With
// `reduceMotion` (VELISTO_REDUCE_MOTION=1) the value changes at once and
// the view fades what changed instead.
//
//     SpringBehavior on height { response: 0.5; reduceMotion: root.reduceMotion }
Behavior {
    id: behavior
    property real response: 0.5
    property real dampingFraction: 1
    property bool reduceMotion: false
    // Closeness to the target at which the spring stops: 0.25 suits points,
    // 0.005 opacities and scales.
    property real epsilon: 0.25

    // SpringAnimation applies its pull and its damping once per 16 ms step.
    readonly property real stepSeconds: 0.016
    readonly property real angularFrequency: 2 * Math.PI / Math.max(0.01, response)

    enabled: !reduceMotion
    SpringAnimation {
        spring: behavior.angularFrequency * behavior.angularFrequency * behavior.stepSeconds
        damping: Math.min(1, 2 * behavior.dampingFraction * behavior.angularFrequency * behavior.stepSeconds)
        epsilon: behavior.epsilon
    }
}
