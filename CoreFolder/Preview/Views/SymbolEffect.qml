import QtQuick
import QtQuick.Controls

// The effect of a symbol whose meaning just changed. "bounce" (mute, HDR):
// it grows a quarter and settles back. "replace" (play / pause / replay):
// the new symbol grows in from smaller while it fades in. With reduced
// motion either one is a short fade in. Call start() on each change, never
// on first show.
QtObject {
    id: effect
    required property Item target
    property string kind: "bounce"
    readonly property bool reduceMotion: {
        const window = effect.target ? effect.target.ApplicationWindow.window : null
        return !!window && !!window.deviceTraits && window.deviceTraits.reduceMotion
    }
    readonly property bool running: grow.running || replace.running || fade.running

    function start() {
        grow.stop()
        replace.stop()
        fade.stop()
        target.scale = 1
        target.opacity = 1
        if (reduceMotion)
            fade.start()
        else if (kind === "replace")
            replace.start()
        else
            grow.start()
    }

    readonly property Animation grow: SequentialAnimation {
        NumberAnimation { target: effect.target; property: "scale"; to: 1.25; duration: 120; easing.type: Easing.OutQuad }
        NumberAnimation { target: effect.target; property: "scale"; to: 1; duration: 220; easing.type: Easing.OutBack }
    }
    readonly property Animation replace: ParallelAnimation {
        NumberAnimation { target: effect.target; property: "scale"; from: 0.6; to: 1; duration: 180; easing.type: Easing.OutBack }
        NumberAnimation { target: effect.target; property: "opacity"; from: 0; to: 1; duration: 150 }
    }
    readonly property Animation fade: NumberAnimation {
        target: effect.target; property: "opacity"; from: 0.3; to: 1; duration: 200
    }
}
