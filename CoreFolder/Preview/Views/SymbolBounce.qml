import QtQuick
import QtQuick.Controls

// The bounce of a symbol whose meaning just changed (mute, HDR): it grows
// a quarter and settles back. With reduced motion it fades in instead.
// Call start() on each change; never on first show.
QtObject {
    id: bounce
    required property Item target
    readonly property bool reduceMotion: {
        const window = bounce.target ? bounce.target.ApplicationWindow.window : null
        return !!window && !!window.deviceTraits && window.deviceTraits.reduceMotion
    }
    readonly property bool running: grow.running || fade.running

    function start() {
        grow.stop()
        fade.stop()
        target.scale = 1
        target.opacity = 1
        if (reduceMotion)
            fade.start()
        else
            grow.start()
    }

    readonly property Animation grow: SequentialAnimation {
        NumberAnimation { target: bounce.target; property: "scale"; to: 1.25; duration: 120; easing.type: Easing.OutQuad }
        NumberAnimation { target: bounce.target; property: "scale"; to: 1; duration: 220; easing.type: Easing.OutBack }
    }
    readonly property Animation fade: NumberAnimation {
        target: bounce.target; property: "opacity"; from: 0.3; to: 1; duration: 200
    }
}
